#include <exception>
#include <new>

#include "driver/fault_handler.h"
#include "driver/run.h"

namespace norvek {

int realMain(const Flavour& flavour, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Run run(systemPlatform(), flavour, std::move(args));
  installFaultHandlers(run.exitProc);
  int code = 0;
  bool fault = false;
  const void* address = nullptr;
  try {
    runSequence(run);
  } catch (const Halt& halt) {
    code = halt.code;
  } catch (const RunTimeError& error) {
    code = error.code;
    fault = true;
    address = error.address;
  } catch (const std::bad_alloc&) {
    code = kHeapOverflow;
    fault = true;
  } catch (const std::exception&) {
    // Pascal's "unhandled exception": nothing of ours throws anything else.
    code = 217;
    fault = true;
  }
  run.exitProc.run(code, fault, address);
  return code;
}

}  // namespace norvek
