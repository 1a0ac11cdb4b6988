"""Reads C++ declarations through libclang into the few facts the emitters need."""
import hashlib
import os
import sys

import clang.cindex as ci

ci.Config.set_library_file("/usr/lib/x86_64-linux-gnu/libclang-19.so.1")
K = ci.CursorKind

EXPORTED = {"Engine": "Engine.", "UI": "UI.", "QVGame": ""}
OPERATORS = {"operator+": "__add", "operator-": "__sub", "operator*": "__mul",
             "operator/": "__div", "operator==": "__eq", "operator<": "__lt",
             "operator<=": "__le"}
ROUTINE_TYPES = ("Engine::Routine",)


class BindError(Exception):
    pass


def parse(path, flags):
    args = ["-x", "c++", "-std=c++20", "-DQV_BINDGEN", "-Wno-pragma-once-outside-header",
            "-resource-dir", "/usr/lib/llvm-19/lib/clang/19"] + flags
    tu = ci.Index.create().parse(path, args=args,
                                 options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES * 0)
    problems = [d for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error or (
        d.severity >= ci.Diagnostic.Warning and d.location.file and
        not d.location.file.name.startswith("/usr/"))]
    if problems:
        for d in problems:
            loc = d.location
            print(f"{loc.file}:{loc.line}:{loc.column}: {d.spelling}", file=sys.stderr)
        raise BindError(f"{path}: {len(problems)} diagnostic(s)")
    return tu


def annotations(c):
    return {a.spelling for a in c.get_children() if a.kind == K.ANNOTATE_ATTR}


def in_file(c, path):
    return c.location.file is not None and os.path.realpath(c.location.file.name) == path


def namespace_path(c):
    parts = []
    p = c.semantic_parent
    while p is not None and p.kind != K.TRANSLATION_UNIT:
        if p.kind == K.NAMESPACE:
            parts.append(p.spelling)
        p = p.semantic_parent
    return list(reversed(parts))


def class_chain(c):
    """Enclosing class names, outermost first, then c itself."""
    names = []
    p = c
    while p is not None and p.kind in (K.CLASS_DECL, K.STRUCT_DECL, K.ENUM_DECL, K.CLASS_TEMPLATE):
        names.append(p.spelling)
        p = p.semantic_parent
    return list(reversed(names))


def qualified(c):
    return "::".join(namespace_path(c) + class_chain(c))


def lua_name(c):
    ns = namespace_path(c)
    if len(ns) != 1 or ns[0] not in EXPORTED:
        return None
    return EXPORTED[ns[0]] + ".".join(class_chain(c))


def exported_type(c):
    """Whether a class or enum declaration is exported to Lua."""
    if c.kind not in (K.CLASS_DECL, K.STRUCT_DECL, K.ENUM_DECL) or not c.spelling:
        return False
    if lua_name(c) is None or "qv:hidden" in annotations(c):
        return False
    p = c.semantic_parent
    while p.kind in (K.CLASS_DECL, K.STRUCT_DECL):
        if "qv:hidden" in annotations(p) or c.access_specifier not in (
                ci.AccessSpecifier.PUBLIC, ci.AccessSpecifier.INVALID):
            return False
        c, p = p, p.semantic_parent
    return True


def mangle(text):
    return "".join(ch if ch.isalnum() else "_" for ch in text)


def slot_name(method):
    usr = method.canonical.get_usr() or method.get_usr()
    return "QVSlot_" + hashlib.sha1(usr.encode()).hexdigest()[:20]


def canonical(t):
    return t.get_canonical().spelling


def derives_from(c, name, depth=0):
    if depth > 20 or c is None:
        return False
    for b in c.get_children():
        if b.kind == K.CXX_BASE_SPECIFIER:
            d = b.type.get_declaration()
            if qualified(d) == name or derives_from(d.get_definition() or d, name, depth + 1):
                return True
    return False


def is_property(m):
    return "qv:property" in annotations(m)


def has_slot(m):
    """The one rule both the table and the slot copy follow."""
    cls = m.semantic_parent
    if cls.kind not in (K.CLASS_DECL, K.STRUCT_DECL):
        return False
    if namespace_path(cls) != ["QVGame"]:
        return False
    if "qv:noslot" in annotations(cls) or "qv:noslot" in annotations(m.canonical):
        return False
    if m.kind not in (K.CXX_METHOD, K.CONSTRUCTOR):
        return False
    if m.spelling.startswith("operator") or m.is_deleted_method() or m.is_default_method():
        return False
    if m.kind == K.CXX_METHOD and m.is_pure_virtual_method():
        return False
    if m.kind == K.CONSTRUCTOR and (m.is_copy_constructor() or m.is_move_constructor()):
        return False
    if canonical(m.result_type) in ROUTINE_TYPES:
        return False
    p = cls.semantic_parent
    while p.kind in (K.CLASS_DECL, K.STRUCT_DECL):
        if "qv:noslot" in annotations(p):
            return False
        p = p.semantic_parent
    return True


def slot_method_name(m):
    if m.kind == K.CONSTRUCTOR:
        return ".ctor"
    if is_property(m):
        return ("set_" if len(list(m.get_arguments())) == 1 else "get_") + m.spelling
    return m.spelling


def params(m):
    return list(m.get_arguments())


def is_out(p):
    return "qv:out" in annotations(p)


def is_callsite(p):
    return canonical(p.type).replace("const ", "").replace(" &", "").strip() == "Engine::CallSite"


def is_inout(p):
    t = p.type
    if t.kind != ci.TypeKind.LVALUEREFERENCE:
        return False
    pointee = t.get_pointee()
    if pointee.is_const_qualified():
        return False
    decl = pointee.get_canonical().get_declaration()
    if decl.kind in (K.CLASS_DECL, K.STRUCT_DECL) and derives_from(decl.get_definition() or decl, "Engine::RefCounted"):
        return False
    return not is_callsite(p)


def default_tokens(p):
    toks = [t.spelling for t in p.get_tokens()]
    if "=" in toks:
        return " ".join(toks[toks.index("=") + 1:])
    return None
