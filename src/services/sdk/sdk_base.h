#pragma once
// The store operations the game calls, each doing nothing unless an implementation says
// otherwise: StoreSdk over the phone store's services, NoneSdk with no store at all.
namespace kestrune {

class SdkManager;

class SdkBase {
 public:
  virtual ~SdkBase() = default;
  virtual void Init() {}
  virtual void InitAD() {}
  virtual void Login() {}
  virtual void LoginOut() {}
  virtual void EnterGame() {}
  virtual void LeaveGame() {}
  virtual void SaveCloud() {}
  virtual void LoadCloud() {}
  virtual void GetStatistics(bool isnew) {}
};

// Logs in a fixed local player at once.
class NoneSdk : public SdkBase {
 public:
  explicit NoneSdk(SdkManager& manager) : manager_(manager) {}
  void Login() override;

 private:
  SdkManager& manager_;
};

}  // namespace kestrune
