#include "platform/host/log.h"

int main(int argc, char** argv) {
  kestrune::log::Info("Kestrune");
  return 0;
}
