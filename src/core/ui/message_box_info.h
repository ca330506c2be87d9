#pragma once
// What one dialog box shows: one button or two, its text and the button texts.
#include <string>

namespace kestrune {

enum class eMessageBoxType : int { Only_OK = 0, OK_Cancel = 1 };

struct MessageBoxInfo {
  eMessageBoxType MsgType = eMessageBoxType::Only_OK;
  std::string Content;
  std::string StrOK = "确定";
  std::string StrCancel = "取消";

  MessageBoxInfo() = default;
  MessageBoxInfo(eMessageBoxType mtype, std::string content) : MsgType(mtype), Content(std::move(content)) {}
};

}  // namespace kestrune
