#pragma once
// Markers read by the binding generator. They expand to nothing for the compiler.
//   QV_HIDDEN    the class or member is not exported to Lua
//   QV_NOSLOT    the method (or every method of the class) has no patch slot
//   QV_PROPERTY  a getter `T x()` and setter `void x(T)` pair seen by Lua as the property x
//   QV_OUT       a reference parameter that is only written: Lua does not pass it
//   QV_TRANSIENT the field is neither stored in templates nor copied
//   QV_VALUE     the struct is a value: Lua always holds a copy, never a view
#if defined(__clang__) && defined(QV_BINDGEN)
#define QV_ANNOTATE(x) __attribute__((annotate(x)))
#else
#define QV_ANNOTATE(x)
#endif
#define QV_HIDDEN QV_ANNOTATE("qv:hidden")
#define QV_NOSLOT QV_ANNOTATE("qv:noslot")
#define QV_PROPERTY QV_ANNOTATE("qv:property")
#define QV_OUT QV_ANNOTATE("qv:out")
#define QV_TRANSIENT QV_ANNOTATE("qv:transient")
#define QV_VALUE QV_ANNOTATE("qv:value")
