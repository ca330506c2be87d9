#pragma once
// The generated classes of the saved-game schema (package GArch). The build may place the
// generated header under either name, depending on how the schema's folder is mapped.
#if __has_include("archive/archive.pb.h")
#include "archive/archive.pb.h"
#else
#include "src/archive/archive.pb.h"
#endif
