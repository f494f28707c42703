// The calls the code under test makes through the seam (ScopedOverride, base/bound.h),
// recorded in order and compared with a table of the calls expected, as Wine's conformance
// tests compare message sequences:
//
//   CallSequence calls;
//   calls.Answer<api::PostMessageA>(TRUE);          // recorded and answered TRUE, not made
//   calls.PassOn<api::SetTimer>(&::SetTimer);       // recorded, then made (or faked) by this
//   ... the code under test ...
//   EXPECT_TRUE(calls.Are({{"PostMessageA", {target, Message(WM_MOUSEMOVE), 2, At(700, 491)}}}));
//
// Each argument is recorded as a number (handles and pointers too) or, for a text argument
// (LPCWSTR, LPCSTR in code page 936), as its text. In the table an argument is a number, a
// handle, a text, Message(WM_...) for a window message, At(x, y) for a packed client point, or
// kAny; a mismatch prints both sequences, every argument in the table's form (a message by its
// name, a point as (x, y)), the first difference marked. The overrides last as long as the object; calls from any thread are recorded.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/bound.h"
#include "base/wide_text.h"
#include "tests/support/thread.h"

namespace zt::test {

struct Arg {
  enum class Kind { Number, Handle, Text, Point, Message, Any };
  Kind kind = Kind::Number;
  std::uintptr_t number = 0;
  std::wstring text;

  Arg() = default;
  template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  Arg(T n) : number(static_cast<std::uintptr_t>(n)) {}
  template <typename T>
    requires std::is_pointer_v<T> && (!std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, wchar_t>) &&
             (!std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>)
  Arg(T p) : kind(Kind::Handle), number(reinterpret_cast<std::uintptr_t>(p)) {}
  Arg(std::nullptr_t) : kind(Kind::Handle) {}
  Arg(const wchar_t* s) : kind(s ? Kind::Text : Kind::Handle), text(s ? s : L"") {}
  Arg(const char* s) : kind(s ? Kind::Text : Kind::Handle), text(s ? Cp936ToWide(s) : L"") {}
  Arg(const std::wstring& s) : kind(Kind::Text), text(s) {}

  // Whether `made`, recorded from a call, is what this entry of a table expects.
  bool Accepts(const Arg& made) const {
    if (kind == Kind::Any) return true;
    if (kind == Kind::Text || made.kind == Kind::Text) return kind == made.kind && text == made.text;
    return number == made.number;
  }
  // `value` written as this entry of the table writes its own.
  std::string Show(const Arg& value) const {
    std::ostringstream out;
    if (value.kind == Kind::Text) {
      out << '"' << WideToCp936(value.text) << '"';
    } else if (kind == Kind::Message) {
      out << MessageName(static_cast<unsigned>(value.number));
    } else if (kind == Kind::Point) {
      out << '(' << static_cast<short>(value.number & 0xFFFF) << ", " << static_cast<short>(value.number >> 16)
          << ')';
    } else if (kind == Kind::Handle || (kind == Kind::Any && value.kind == Kind::Handle)) {
      out << "0x" << std::hex << value.number;
    } else {
      out << static_cast<std::intptr_t>(value.number);
    }
    return out.str();
  }

  static std::string MessageName(unsigned m) {
    static const struct {
      unsigned message;
      const char* name;
    } names[] = {{WM_MOUSEMOVE, "WM_MOUSEMOVE"},         {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
                 {WM_LBUTTONUP, "WM_LBUTTONUP"},         {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
                 {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},     {WM_RBUTTONUP, "WM_RBUTTONUP"},
                 {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"}, {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
                 {WM_MBUTTONUP, "WM_MBUTTONUP"},         {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
                 {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},       {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
                 {WM_TIMER, "WM_TIMER"},                 {WM_APP, "WM_APP"}};
    for (const auto& n : names) {
      if (n.message == m) return n.name;
    }
    std::ostringstream out;
    out << "0x" << std::hex << m;
    return out.str();
  }
};

// A window message, written by its name in a failure.
inline Arg Message(unsigned m) {
  Arg a(m);
  a.kind = Arg::Kind::Message;
  return a;
}

// A client point as a mouse message's lParam packs it.
inline Arg At(int x, int y) {
  Arg a(static_cast<std::uint32_t>((x & 0xFFFF) | (static_cast<std::uint32_t>(y & 0xFFFF) << 16)));
  a.kind = Arg::Kind::Point;
  return a;
}
inline const Arg kAny = [] {
  Arg a;
  a.kind = Arg::Kind::Any;
  return a;
}();

struct Call {
  std::string function;  // the export's name, as the seam's entry names it
  std::vector<Arg> args;
};

class CallSequence {
 public:
  CallSequence() = default;
  CallSequence(const CallSequence&) = delete;
  CallSequence& operator=(const CallSequence&) = delete;
  ~CallSequence() {
    while (!guards_.empty()) guards_.pop_back();  // the last override first
  }

  // Records each call of the entry and answers `value` without making it.
  template <auto& Entry, typename R>
  void Answer(R value) {
    Install<Entry>();
    Slot<Entry>::answer = nullptr;
    Slot<Entry>::value = static_cast<typename Slot<Entry>::Result>(value);
  }
  // Records each call of the entry, then hands it to `then` (the real function, or a fake).
  template <auto& Entry>
  void PassOn(typename std::remove_reference_t<decltype(Entry)>::Pointer then) {
    Install<Entry>();
    Slot<Entry>::answer = then;
  }

  // The calls recorded so far, and the same with the record emptied.
  std::vector<Call> calls() const {
    std::lock_guard<Lock> hold(lock_);
    return calls_;
  }
  std::vector<Call> Take() {
    std::lock_guard<Lock> hold(lock_);
    return std::exchange(calls_, {});
  }
  void Clear() { Take(); }
  std::size_t size() const { return calls().size(); }
  // Those of one function.
  std::vector<Call> Of(const std::string& function) const {
    std::vector<Call> out;
    for (Call& c : calls()) {
      if (c.function == function) out.push_back(std::move(c));
    }
    return out;
  }

  // Whether the calls recorded are the table's, in its order, and no more.
  testing::AssertionResult Are(const std::vector<Call>& expected) const { return Same(calls(), expected); }
  // The same for the calls recorded since the last Take, which it empties.
  testing::AssertionResult TakeAre(const std::vector<Call>& expected) { return Same(Take(), expected); }

  static testing::AssertionResult Same(const std::vector<Call>& made, const std::vector<Call>& expected) {
    std::size_t first = 0;
    while (first < made.size() && first < expected.size() && Matches(expected[first], made[first])) ++first;
    if (first == made.size() && first == expected.size()) return testing::AssertionSuccess();
    testing::AssertionResult r = testing::AssertionFailure();
    r << "the calls differ from the table at call " << first << "\n  expected (" << expected.size() << "):\n";
    for (std::size_t i = 0; i < expected.size(); ++i)
      r << (i == first ? "  > " : "    ") << i << " " << Show(expected[i], expected[i]) << "\n";
    r << "  made (" << made.size() << "):\n";
    for (std::size_t i = 0; i < made.size(); ++i)
      r << (i == first ? "  > " : "    ") << i << " " << Show(i < expected.size() ? expected[i] : made[i], made[i])
        << "\n";
    return r;
  }

 private:
  static bool Matches(const Call& expected, const Call& made) {
    if (expected.function != made.function || expected.args.size() != made.args.size()) return false;
    for (std::size_t i = 0; i < made.args.size(); ++i) {
      if (!expected.args[i].Accepts(made.args[i])) return false;
    }
    return true;
  }
  static std::string Show(const Call& form, const Call& call) {
    std::string s = call.function + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
      if (i) s += ", ";
      const bool sameShape = form.function == call.function && i < form.args.size();
      s += (sameShape ? form.args[i] : call.args[i]).Show(call.args[i]);
    }
    return s + ")";
  }

  // What one entry's stand-in needs, one set per entry: a stand-in is a plain function.
  template <auto& Entry, typename Fn = typename std::remove_reference_t<decltype(Entry)>::Pointer>
  struct Slot;
  template <auto& Entry, typename R, typename... A>
  struct Slot<Entry, R(WINAPI*)(A...)> {
    using Result = std::conditional_t<std::is_void_v<R>, int, R>;
    static inline CallSequence* sequence = nullptr;
    static inline R(WINAPI* answer)(A...) = nullptr;
    static inline Result value{};
    static R WINAPI StandIn(A... a) {
      sequence->Add(Call{Entry.Entry().function, {Arg(a)...}});
      if (answer) return answer(a...);
      if constexpr (!std::is_void_v<R>) return value;
    }
  };

  struct Guard {
    virtual ~Guard() = default;
  };
  template <auto& Entry>
  struct EntryGuard : Guard {
    using Fn = typename std::remove_reference_t<decltype(Entry)>::Pointer;
    using S = Slot<Entry>;
    // A sequence made inside another's life takes the entry over and gives it back after.
    explicit EntryGuard(CallSequence* s)
        : sequence_(std::exchange(S::sequence, s)), answer_(S::answer), value_(S::value),
          override_(Entry, &S::StandIn) {}
    ~EntryGuard() override {
      S::sequence = sequence_;
      S::answer = answer_;
      S::value = value_;
    }
    CallSequence* sequence_;
    decltype(S::answer) answer_;
    typename S::Result value_;
    ScopedOverride<Fn> override_;
  };

  template <auto& Entry>
  void Install() {
    for (const auto& g : guards_) {
      if (dynamic_cast<EntryGuard<Entry>*>(g.get())) return;  // recorded already; only the answer changed
    }
    guards_.push_back(std::make_unique<EntryGuard<Entry>>(this));
  }
  void Add(Call c) {
    std::lock_guard<Lock> hold(lock_);
    calls_.push_back(std::move(c));
  }

  mutable Lock lock_;
  std::vector<Call> calls_;
  std::vector<std::unique_ptr<Guard>> guards_;
};

}  // namespace zt::test
