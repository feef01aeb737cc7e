// Allocations that system libraries keep for the life of the process, which the leak checker
// of sanitizer builds would otherwise report: the D-Bus connection SDL opens under X11.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
