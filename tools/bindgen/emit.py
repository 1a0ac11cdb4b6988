"""Writes the generated C++: type tables and thunks for a header, slot copies of a source."""
import os

import clang.cindex as ci

from model import (K, BindError, OPERATORS, annotations, canonical, class_chain, default_tokens,
                   derives_from, exported_type, has_slot, in_file, is_callsite, is_inout, is_out,
                   is_property, lua_name, mangle, namespace_path, params, qualified, slot_method_name,
                   slot_name)

PUBLIC = ci.AccessSpecifier.PUBLIC
HEADER = """// Generated from {src}. Do not edit.
#include "{inc}"

#include "scene/Component.h"
#include "script/Lua.h"
#include "script/Patch.h"

#include <exception>
#include <string>

using namespace Engine;

// Field tables reach private members through the one access rule that explicit instantiation
// waives; each tag names one member.
template <auto M, class Tag>
struct QVSteal {{
    friend constexpr auto QVMember(Tag) {{ return M; }}
}};
"""


def type_var(c):
    return "QVType_" + mangle(qualified(c))


def is_object(c):
    return derives_from(c, "Engine::RefCounted")


def walk_types(tu, path):
    out = []

    def visit(c):
        for ch in c.get_children():
            if ch.kind == K.NAMESPACE:
                visit(ch)
            elif ch.kind in (K.CLASS_DECL, K.STRUCT_DECL, K.ENUM_DECL) and ch.is_definition() and in_file(ch, path):
                if exported_type(ch):
                    out.append(ch)
                    if ch.kind != K.ENUM_DECL:
                        visit(ch)
    visit(tu.cursor)
    return out


def base_of(c):
    for b in c.get_children():
        if b.kind == K.CXX_BASE_SPECIFIER and b.access_specifier == PUBLIC:
            d = b.type.get_declaration()
            d = d.get_definition() or d
            if exported_type(d):
                return d
    return None


class Group:
    def __init__(self, name, kind):
        self.name, self.kind, self.overloads = name, kind, []


def bindable_methods(c):
    groups = {}
    for m in c.get_children():
        if m.access_specifier != PUBLIC or "qv:hidden" in annotations(m):
            continue
        if m.kind == K.CONSTRUCTOR:
            if m.is_copy_constructor() or m.is_move_constructor() or m.is_deleted_method():
                continue
            if derives_from(c, "Engine::Component") or c.is_abstract_record():
                continue  # components are made with AddComponent
            groups.setdefault(("ctor", ""), Group("__ctor", "Constructor")).overloads.append(m)
        elif m.kind == K.CXX_METHOD:
            if m.is_deleted_method():
                continue
            name = m.spelling
            if name.startswith("operator"):
                meta = OPERATORS.get(name)
                if not meta:
                    continue
                if name == "operator-" and len(params(m)) == 0:
                    meta = "__unm"
                groups.setdefault(("meta", meta), Group(meta, "Meta")).overloads.append(m)
                continue
            if is_property(m):
                setter = len(params(m)) == 1
                kind = ("Static" if m.is_static_method() else "") + ("Setter" if setter else "Getter")
                groups.setdefault((kind, name), Group(name, kind)).overloads.append(m)
                continue
            kind = "Static" if m.is_static_method() else "Method"
            groups.setdefault((kind, name), Group(name, kind)).overloads.append(m)
        elif m.kind == K.VAR_DECL:  # static data member
            groups.setdefault(("svar", m.spelling), Group(m.spelling, "StaticVar")).overloads.append(m)
    return list(groups.values())


def lua_params(m):
    return [p for p in params(m) if not is_out(p) and not is_callsite(p)]


def required_count(m):
    n = 0
    for p in lua_params(m):
        if default_tokens(p) is not None:
            break
        n += 1
    return n


def thunk(c, g, cls_lua):
    q = qualified(c)
    name = f"QVL_{mangle(q)}_{g.kind}_{mangle(g.name)}"
    lines = [f"static int {name}(lua_State* L) {{",
             f"    static const Lua::Site site{{\"{cls_lua}\", \"{g.name.replace('__ctor', 'new')}\"}};",
             "    (void)site;", "    std::string failure;", "    try {"]
    instance = g.kind in ("Method", "Getter", "Setter", "Meta")
    offset = 1 if instance else 0
    lines.append(f"        const int n = lua_gettop(L) - {offset};")
    lines.append("        (void)n;")
    ovs = g.overloads
    for pass_ in (("exact", "range") if len(ovs) > 1 else ("any",)):
        for m in ovs:
            lp = lua_params(m)
            if g.kind == "Setter":
                cond = "true"
            elif pass_ == "any":
                cond = "true"
            else:
                checks = [f"Lua::Is<{canonical(p.type)}>(L, {offset + i + 1})" for i, p in enumerate(lp)]
                count = f"n == {len(lp)}" if pass_ == "exact" else f"n >= {required_count(m)} && n <= {len(lp)}"
                cond = " && ".join([count] + checks)
            lines.append(f"        if ({cond}) {{")
            lines += ["            " + s for s in call_body(c, g, m, offset)]
            lines.append("        }")
    if len(ovs) > 1:
        lines.append("        Lua::RaiseError(L, (std::string(\"no overload of '\") + site.cls + \".\" + site.member + \"' takes these arguments\").c_str());")
    lines += ["    } catch (const std::exception& e) {", "        failure = e.what();", "    }",
              "    Lua::RaiseCaught(L, std::move(failure));", "}"]
    return name, "\n".join(lines)


def call_body(c, g, m, offset):
    q = qualified(c)
    out = []
    args = []
    results = []
    pos = 0
    stack = offset
    if g.kind == "Setter":
        p = params(m)[0]
        out.append(f"auto& self = Lua::Self<{q}>(L, site);")
        out.append(f"self.{m.spelling}(Lua::Check<{canonical(p.type)}>(L, 3, site, 1));")
        out.append("return 0;")
        return out
    if g.kind == "StaticSetter":
        p = params(m)[0]
        out.append(f"{q}::{m.spelling}(Lua::Check<{canonical(p.type)}>(L, 3, site, 1));")
        out.append("return 0;")
        return out
    for i, p in enumerate(params(m)):
        t = canonical(p.type)
        v = f"a{i}"
        if is_callsite(p):
            out.append(f"Engine::CallSite {v} = Lua::Caller(L);")
        elif is_out(p):
            out.append(f"Lua::Stored<{t}> {v}{{}};")
        else:
            pos += 1
            stack += 1
            d = default_tokens(p)
            if d is not None:
                out.append(f"Lua::Stored<{t}> {v} = n >= {pos} ? Lua::Check<{t}>(L, {stack}, site, {pos}) : Lua::Stored<{t}>({d});")
            else:
                out.append(f"Lua::Stored<{t}> {v} = Lua::Check<{t}>(L, {stack}, site, {pos});")
        if is_out(p) or is_inout(p):
            results.append(v)
        args.append(v)
    call_args = ", ".join(args)
    if g.kind == "Constructor":
        if is_object(c):
            out.append(f"Engine::Ref<{q}> made(new {q}({call_args}));")
            out.append("Lua::Push(L, made.Raw());")
        else:
            out.append(f"{q} made({call_args});" if call_args else f"{q} made{{}};")
            out.append("Lua::Push(L, made);")
        out.append("return 1;")
        return out
    if m.is_static_method():
        target = f"{q}::{m.spelling}"
    else:
        out.append(f"auto& self = Lua::Self<{q}>(L, site);")
        target = f"self.{m.spelling}"
    if g.kind == "Meta":
        # Binary operators take their other operand at 2.
        if m.spelling == "operator-" and not params(m):
            target = "-self"
            call = target
        else:
            call = f"(self {m.spelling[8:]} {call_args})"
    else:
        call = f"{target}({call_args})"
    void = canonical(m.result_type) == "void"
    if void:
        out.append(f"{call};")
    else:
        out.append(f"decltype(auto) r = {call};")
        out.append("Lua::Push(L, r);")
    for r in results:
        out.append(f"Lua::Push(L, {r});")
    out.append(f"return {len(results) + (0 if void else 1)};")
    return out


def static_var_thunks(c, v, cls_lua):
    q = qualified(c)
    base = f"QVL_{mangle(q)}_{mangle(v.spelling)}"
    t = canonical(v.type)
    get = (f"static int {base}_get(lua_State* L) {{\n    Lua::Push(L, {q}::{v.spelling});\n    return 1;\n}}")
    res = [("StaticGetter", v.spelling, base + "_get", get)]
    if not v.type.is_const_qualified():
        sset = (f"static int {base}_set(lua_State* L) {{\n"
                f"    static const Lua::Site site{{\"{cls_lua}\", \"{v.spelling}\"}};\n"
                f"    {q}::{v.spelling} = Lua::Check<{t}>(L, 3, site, 1);\n    return 0;\n}}")
        res.append(("StaticSetter", v.spelling, base + "_set", sset))
    return res


def fields(c):
    out = []
    for f in c.get_children():
        if f.kind != K.FIELD_DECL or f.access_specifier != PUBLIC or "qv:hidden" in annotations(f):
            continue
        out.append(f)
    return out


def invoker(c, m):
    q = qualified(c)
    slot = slot_name(m)
    ps = params(m)
    static = m.kind == K.CXX_METHOD and m.is_static_method()
    ret = "void" if m.kind == K.CONSTRUCTOR else canonical(m.result_type)
    const = m.kind == K.CXX_METHOD and m.is_const_method()
    sig = ([] if static else [f"{'const ' if const else ''}{q}* self"]) + [f"{canonical(p.type)} p{i}" for i, p in enumerate(ps)]
    lines = [f"static {ret} QVInv_{slot[7:]}({', '.join(sig)}) {{",
             f"    static const Lua::Site site{{\"{lua_name(c)}\", \"{slot_method_name(m)}\"}};",
             f"    lua_State* L = Lua::PatchBegin({slot});",
             "    const int base = lua_gettop(L) - 1;", "    (void)site;"]
    lines += [f"    (void)p{i};" for i in range(len(ps))]
    nin = 0
    if not static:
        lines.append("    Lua::Push(L, self);")
        nin += 1
    for i, p in enumerate(ps):
        if is_out(p) or is_callsite(p):
            continue
        lines.append(f"    Lua::Push(L, p{i});")
        nin += 1
    lines.append(f"    Lua::Call(L, {nin}, LUA_MULTRET);")
    lines.append("    const int got = lua_gettop(L) - base;")
    lines.append("    (void)got;")
    k = 0
    if ret != "void":
        k += 1
        if m.result_type.kind in (ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE):
            lines.append(f"    static Lua::Stored<{ret}> r;")
            lines.append(f"    r = got >= 1 ? Lua::Check<{ret}>(L, base + 1, site, 1) : Lua::Stored<{ret}>{{}};")
        else:
            lines.append(f"    Lua::Stored<{ret}> r = got >= 1 ? Lua::Check<{ret}>(L, base + 1, site, 1) : Lua::Stored<{ret}>{{}};")
    for i, p in enumerate(ps):
        if is_out(p) or is_inout(p):
            k += 1
            lines.append(f"    if (got >= {k}) p{i} = Lua::Check<{canonical(p.type)}>(L, base + {k}, site, {k});")
    lines.append("    lua_settop(L, base);")
    if ret != "void":
        lines.append("    return r;")
    lines.append("}")
    return "\n".join(lines)


def used_headers(tu, path, root):
    """Headers that define the classes a header only declares, found by the one-class-a-file
    rule: class Foo is defined in Foo.h of the engine or the framework."""
    names = set()
    for c in tu.cursor.walk_preorder():
        if (c.kind in (K.CLASS_DECL, K.STRUCT_DECL) and not c.is_definition() and c.get_definition() is None
                and c.location.file and os.path.realpath(c.location.file.name).startswith(root + "/")):
            names.add(c.spelling)
    found = []
    for name in sorted(names):
        for top in ("engine", "src"):
            for dirpath, _, files in os.walk(os.path.join(root, top)):
                if name + ".h" in files:
                    found.append(os.path.relpath(os.path.join(dirpath, name + ".h"), os.path.join(root, top)))
    return found


def bindings(tu, path, root):
    rel = os.path.relpath(path, root)
    inc = rel.split("/", 1)[1]
    parts = [HEADER.format(src=rel, inc=inc)]
    parts += [f'#include "{h}"' for h in used_headers(tu, path, root)]
    for c in walk_types(tu, path):
        parts.append(emit_type(c))
    return "\n".join(parts) + "\n"


def implicit_constructor(c, obj, finfo, cls_lua):
    """A class that declares no constructor at all is made from Lua with its default one:
    objects that are no components, and structs with fields."""
    if any(m.kind == K.CONSTRUCTOR for m in c.get_children()):
        return None
    if c.is_abstract_record() or derives_from(c, "Engine::Component"):
        return None
    if not obj and not finfo:
        return None
    q = qualified(c)
    name = f"QVL_{mangle(q)}_Constructor___ctor"
    make = (f"Engine::Ref<{q}> made(new {q}());\n        Lua::Push(L, made.Raw());" if obj
            else f"{q} made{{}};\n        Lua::Push(L, made);")
    body = (f"static int {name}(lua_State* L) {{\n    std::string failure;\n    try {{\n"
            f"        {make}\n        return 1;\n"
            f"    }} catch (const std::exception& e) {{\n        failure = e.what();\n    }}\n"
            f"    Lua::RaiseCaught(L, std::move(failure));\n}}")
    return name, body


def emit_type(c):
    q = qualified(c)
    tv = type_var(c)
    ln = lua_name(c)
    out = []
    if c.kind == K.ENUM_DECL:
        vals = [f"    {{\"{e.spelling}\", int64_t({q}::{e.spelling})}}," for e in c.get_children() if e.kind == K.ENUM_CONSTANT_DECL]
        out.append(f"static const Engine::EnumValue {tv}_values[] = {{\n" + "\n".join(vals) + "\n};")
        out.append(f"Engine::TypeInfo {tv}{{\"{c.spelling}\", \"{ln}\", Engine::TypeKind::Enum, &typeid({q}), nullptr, sizeof({q}),"
                   f" nullptr, nullptr, nullptr, nullptr, {{}}, {tv}_values}};")
        out.append(f"static const int {tv}_reg = (Engine::Types::Register(&{tv}), 0);")
        return "\n".join(out)
    obj = is_object(c)
    base = base_of(c)
    if base is not None:
        out.append(f"extern Engine::TypeInfo {type_var(base)};")
    # Fields, private ones through the explicit-instantiation access rule.
    fl = fields(c)
    finfo = []
    for f in fl:
        tag = f"{tv}_F_{f.spelling}"
        out.append(f"struct {tag} {{ friend constexpr auto QVMember({tag}); }};")
        out.append(f"template struct QVSteal<&{q}::{f.spelling}, {tag}>;")
        mt = f"Engine::Lua::MemberType<decltype(QVMember({tag}{{}}))>"
        addr = (f"[](void* o) -> void* {{ return &(static_cast<{q}*>(static_cast<Engine::RefCounted*>(o))->*QVMember({tag}{{}})); }}" if obj
                else f"[](void* o) -> void* {{ return &(static_cast<{q}*>(o)->*QVMember({tag}{{}})); }}")
        public = f.access_specifier == PUBLIC and "qv:hidden" not in annotations(f)
        flags = ["Engine::kFieldPublic"] if public else ["0u"]
        if public and "qv:transient" not in annotations(f):
            flags.append(f"(Engine::FieldTypeOf<{mt}>()->Stored() ? Engine::kFieldStored : 0u)")
        if f.type.is_const_qualified():
            flags.append("Engine::kFieldReadOnly")
        acc = (f"reinterpret_cast<void*>(&Lua::GetField<{mt}>), reinterpret_cast<void*>(&Lua::SetField<{mt}>)"
               if public else "nullptr, nullptr")
        finfo.append(f"    {{\"{f.spelling}\", Engine::FieldTypeOf<{mt}>(), {addr}, {' | '.join(flags)}, {acc}}},")
    if finfo:
        out.append(f"static const Engine::FieldInfo {tv}_fields[] = {{\n" + "\n".join(finfo) + "\n};")
    members = []
    for g in bindable_methods(c):
        if g.kind == "StaticVar":
            for kind, name, fn, body in static_var_thunks(c, g.overloads[0], ln):
                out.append(body)
                members.append(f"    {{\"{name}\", Lua::MemberKind::{kind}, &{fn}}},")
            continue
        if g.kind == "Constructor" and (c.is_abstract_record() if hasattr(c, "is_abstract_record") else False):
            continue
        fn, body = thunk(c, g, ln)
        out.append(body)
        members.append(f"    {{\"{g.name}\", Lua::MemberKind::{g.kind}, &{fn}}},")
    implicit = implicit_constructor(c, obj, finfo, ln)
    if implicit:
        fn, body = implicit
        out.append(body)
        members.append(f"    {{\"__ctor\", Lua::MemberKind::Constructor, &{fn}}},")
    if members:
        out.append(f"static const Lua::Member {tv}_members[] = {{\n" + "\n".join(members) + "\n};")
        out.append(f"static const Lua::ClassBinding {tv}_binding{{{tv}_members, {len(members)}}};")
    kind = "Object" if obj else ("Value" if "qv:value" in annotations(c) else ("Record" if finfo or any(
        g.kind in ("Method", "Constructor", "Getter") for g in bindable_methods(c)) else "Static"))
    create = f"&Engine::Lua::Make<{q}>" if obj else "nullptr"
    struct = not obj and kind != "Static"
    construct = f"[](void* p) {{ new (p) {q}(); }}" if struct else "nullptr"
    destruct = f"[](void* p) {{ static_cast<{q}*>(p)->~{c.spelling}(); }}" if struct else "nullptr"
    copy = f"[](void* d, const void* s) {{ *static_cast<{q}*>(d) = *static_cast<const {q}*>(s); }}" if struct else "nullptr"
    out.append(f"Engine::TypeInfo {tv}{{\"{c.spelling}\", \"{ln}\", Engine::TypeKind::{kind}, &typeid({q}), "
               f"{'&' + type_var(base) if base is not None else 'nullptr'}, {'sizeof(' + q + ')' if kind != 'Static' else '0'}, "
               f"{create}, {construct}, {destruct}, {copy}, "
               f"{tv + '_fields' if finfo else '{}'}, {{}}, {'const_cast<Lua::ClassBinding*>(&' + tv + '_binding)' if members else 'nullptr'}}};")
    out.append(f"static const int {tv}_reg = (Engine::Types::Register(&{tv}), 0);")
    # Patch slots of the framework's methods.
    for m in c.get_children():
        if m.kind in (K.CXX_METHOD, K.CONSTRUCTOR) and has_slot(m):
            sn = slot_name(m)
            out.append(f"[[gnu::visibility(\"hidden\")]] extern Engine::PatchSlot {sn};")
            out.append(invoker(c, m))
            out.append(f"Engine::PatchSlot {sn}{{\"{slot_method_name(m)}\", {len(params(m))}, reinterpret_cast<void*>(&QVInv_{sn[7:]})}};")
            out.append(f"static const int {sn}_reg = (Engine::Types::RegisterSlot(&{tv}, &{sn}), 0);")
    return "\n".join(out)


# ---- slot copies --------------------------------------------------------------------------------

def slots(tu, path, root):
    src = open(path, encoding="utf-8").read()
    lines = src.split("\n")
    inserts = {}  # line index -> list of (column, text)
    externs = []

    def visit(c):
        for ch in c.get_children():
            if ch.kind in (K.NAMESPACE, K.LINKAGE_SPEC):
                visit(ch)
            elif ch.kind in (K.CXX_METHOD, K.CONSTRUCTOR) and ch.is_definition() and in_file(ch, path):
                decl = ch.canonical
                if not has_slot(decl) or not decl.location.file or not os.path.realpath(
                        decl.location.file.name).startswith(root + "/"):
                    continue
                add(ch)

    def add(m):
        body = next((x for x in m.get_children() if x.kind == K.COMPOUND_STMT), None)
        if body is None or m.is_default_method() or m.is_deleted_method():
            return
        cls = m.semantic_parent
        q = qualified(cls)
        sn = slot_name(m)
        ps = params(m)
        for p in ps:
            if not p.spelling:
                raise BindError(f"{path}:{m.location.line}: name every parameter of {q}::{m.spelling} (it has a patch slot)")
        static = m.kind == K.CXX_METHOD and m.is_static_method()
        const = m.kind == K.CXX_METHOD and m.is_const_method()
        ret = "void" if m.kind == K.CONSTRUCTOR else canonical(m.result_type)
        sig = ([] if static else [f"{'const ' if const else ''}{q}*"]) + [canonical(p.type) for p in ps]
        args = ([] if static else ["this"]) + [p.spelling for p in ps]
        call = f"{sn}.Invoker<{ret} (*)({', '.join(sig)})>()({', '.join(args)})"
        externs.append(sn)
        if m.kind == K.CONSTRUCTOR:
            end = body.extent.end
            # The extent ends just past the closing brace: insert before it.
            inserts.setdefault(end.line - 1, []).append((end.column - 2, f" if ({sn}.Active()) {call}; "))
        else:
            start = body.extent.start
            text = (f" if ({sn}.Active()) [[unlikely]] {{ {call}; return; }}" if ret == "void"
                    else f" if ({sn}.Active()) [[unlikely]] return {call};")
            inserts.setdefault(start.line - 1, []).append((start.column, text))

    visit(tu.cursor)
    for li, items in inserts.items():
        line = lines[li].encode("utf-8")
        for col, text in sorted(items, reverse=True):
            line = line[:col] + text.encode("utf-8") + line[col:]
        lines[li] = line.decode("utf-8")
    head = ['#include "reflect/PatchSlot.h"']
    if externs:
        # Hidden, so that the test at the top of each method reads the slot directly rather
        # than through the symbol table, also in position-independent code.
        head.append('[[gnu::visibility("hidden")]] extern ::Engine::PatchSlot ' + ", ".join(externs) + ";")
    head.append(f'#line 1 "{path}"')
    return "\n".join(head) + "\n" + "\n".join(lines)
