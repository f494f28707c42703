// The library is carried inside the program's executable, so it keeps the C++ runtime's
// exception support out: it replaces the global allocation functions (which the language lets
// a program do) with ones that end the process when memory runs out instead of throwing. The
// runtime's own versions throw, and would bring its unwinder along, several times the size of
// the library itself. Nothing else of the runtime that throws is used: the library is built
// without exceptions, and the skin reader keeps its texts in fixed storage.
#include <cstdlib>
#include <new>

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) std::abort();
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
