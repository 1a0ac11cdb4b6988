// Class tables and instance metatables, built from the type registry on first use in a VM.
#include <cstring>
#include <unordered_map>

#include "script/Lua.h"
#include "script/VmToken.h"

namespace Engine::Lua {
namespace {

// Only the address counts: it is the registry key of the table that maps a TypeInfo to its class
// table in one VM.
char kClasses;

// One property as the metamethods see it. A generated getter or setter is called when present;
// otherwise `field` gives the storage address and its luaGet or luaSet converts the value. With
// neither getter nor field, a read gives nil.
struct Accessor {
    lua_CFunction getter = nullptr, setter = nullptr;
    const FieldInfo* field = nullptr;
    const TypeInfo* type = nullptr;
};

using AccessorMap = std::unordered_map<std::string, Accessor>;

const ClassBinding* BindingOf(const TypeInfo* t) {
    return static_cast<const ClassBinding*>(t->binding);
}

// Instance accessors of a type and its bases; built once per process.
AccessorMap& Accessors(const TypeInfo* t, bool statics) {
    // Slot 0 holds instance accessors, slot 1 static ones. Lua keeps raw pointers to the Accessor
    // values, so entries must not be erased; unordered_map leaves its nodes in place on a rehash,
    // which lets the cache grow.
    static std::unordered_map<const TypeInfo*, AccessorMap> cache[2];
    auto it = cache[statics].find(t);
    if (it != cache[statics].end()) return it->second;
    AccessorMap map;
    // Starts from a copy of the base's finished map, so the type's own entries below overwrite
    // inherited ones by name.
    if (!statics && t->base) map = Accessors(t->base, false);
    if (!statics)
        for (auto& f : t->fields)
            if ((f.flags & kFieldPublic) && f.luaGet)
                map[f.name] = Accessor{nullptr, nullptr, &f, t};
    if (auto* b = BindingOf(t))
        for (int i = 0; i < b->count; ++i) {
            auto& m = b->members[i];
            bool getter = m.kind == (statics ? MemberKind::StaticGetter : MemberKind::Getter);
            bool setter = m.kind == (statics ? MemberKind::StaticSetter : MemberKind::Setter);
            // A generated accessor replaces a field of the same name by clearing `field`, and the
            // other half of the pair stays. If a base has getter and setter and the derived type
            // only a getter, writes still reach the base's setter; over a plain field, a getter
            // alone makes the property read-only.
            if (getter) map[m.name].getter = m.fn, map[m.name].field = nullptr;
            if (setter) map[m.name].setter = m.fn, map[m.name].field = nullptr;
            if (getter || setter) map[m.name].type = t;
        }
    return cache[statics].emplace(t, std::move(map)).first->second;
}

void FillMethods(lua_State* L, const TypeInfo* t, int table) {
    // Bases go first, so a derived method overwrites the base's of the same name in the one flat
    // table.
    if (t->base) FillMethods(L, t->base, table);
    if (auto* b = BindingOf(t))
        for (int i = 0; i < b->count; ++i)
            if (b->members[i].kind == MemberKind::Method) {
                lua_pushcfunction(L, b->members[i].fn);
                lua_setfield(L, table, b->members[i].name);
            }
}

void PushAccessors(lua_State* L, AccessorMap& map) {
    lua_createtable(L, 0, int(map.size()));
    for (auto& [name, a] : map) {
        lua_pushlightuserdata(L, &a);
        lua_setfield(L, -2, name.c_str());
    }
}

Box* LiveSelf(lua_State* L) {
    auto* b = static_cast<Box*>(lua_touserdata(L, 1));
    // A box without a ref, such as a struct stored inline, has no owner that could die.
    if (b->ref && !b->ref->IsAlive()) {
        std::string m =
            std::string("the ") + (b->type ? b->type->luaName : "object") + " is destroyed";
        RaiseError(L, m.c_str());
    }
    return b;
}

// One look-up: a method is a function, an accessor a light userdata.
int InstanceIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // Upvalue 1 is the merged table from BuildMetatable. Anything but an accessor is returned as
    // found: a method's function, or nil for an unknown name.
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return 1;
    auto* a = static_cast<Accessor*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (a->getter) return a->getter(L);
    if (!a->field) return lua_pushnil(L), 1;
    Box* b = LiveSelf(L);
    void* storage = a->field->address(b->ptr);
    // A Value box keeps its struct inside the userdata and holds no counted reference, so there is
    // no owner to hand on; the other kinds pass the one they hold.
    RefCounted* owner = b->kind == BoxKind::Value ? nullptr : b->ref;
    return reinterpret_cast<FieldGet>(a->field->luaGet)(L, storage, owner);
}

int InstanceNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    Accessor* a = nullptr;
    // Upvalue 1 here holds accessors alone, so assigning to a name that is only a method ends in
    // the "does not exist" error.
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA)
        a = static_cast<Accessor*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    Box* b = static_cast<Box*>(lua_touserdata(L, 1));
    const char* key = lua_tostring(L, 2);
    std::string cls = b->type ? b->type->luaName : "object";
    if (a && a->setter) return a->setter(L);
    if (!a || !a->field || !a->field->luaSet || (a->field->flags & kFieldReadOnly)) {
        std::string m = cls + "." + (key ? key : "?") + (a ? " is read-only" : " does not exist");
        RaiseError(L, m.c_str());
    }
    b = LiveSelf(L);
    Site site{b->type->luaName, a->field->name};
    reinterpret_cast<FieldSet>(a->field->luaSet)(L, 3, a->field->address(b->ptr), site);
    return 0;
}

int InstanceToString(lua_State* L) {
    auto* b = static_cast<Box*>(lua_touserdata(L, 1));
    if (b->ref && !b->ref->IsAlive()) {
        lua_pushfstring(L, "%s (destroyed)", b->type->luaName);
        return 1;
    }
    // FillMethods has already flattened the bases into this table, so an inherited ToString is
    // found too.
    if (luaL_getmetafield(L, 1, "__methods") == LUA_TTABLE &&
        lua_getfield(L, -1, "ToString") == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pushfstring(L, "%s: %p", b->type->luaName, b->ptr);
    return 1;
}

int InstanceEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    // Compares addresses, not contents: two views of one record are equal, two separate copies of
    // a struct are not.
    lua_pushboolean(L, a && b && a->ptr == b->ptr);
    return 1;
}

int StaticIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    // Lua calls __index only for names absent from the class table itself, so static methods and
    // enum values never come through here.
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return 1;
    auto* a = static_cast<Accessor*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return a->getter ? a->getter(L) : (lua_pushnil(L), 1);
}

int StaticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
        auto* a = static_cast<Accessor*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        if (a->setter) return a->setter(L);
    }
    const TypeInfo* t = ToType(L, 1);
    std::string m = std::string(t ? t->luaName : "class") + "." +
                    (lua_tostring(L, 2) ? lua_tostring(L, 2) : "?") + " cannot be set";
    RaiseError(L, m.c_str());
}

int CallConstructor(lua_State* L) {
    // __call passes the called table first; removing it shifts the arguments down, so the
    // constructor finds its first one at index 1.
    lua_remove(L, 1);  // the class table
    return reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1)))(L);
}

}  // namespace

// Leaves the new metatable on the stack and stores it in the registry under the TypeInfo's
// address, where PushMetatable looks first, so it is built once per type and VM.
void BuildMetatable(lua_State* L, const TypeInfo* t) {
    lua_createtable(L, 0, 12);
    int mt = lua_gettop(L);
    lua_pushboolean(L, 1);
    lua_rawsetp(L, mt, TagKey());
    lua_pushstring(L, t->luaName);
    lua_setfield(L, mt, "__name");
    lua_newtable(L);
    FillMethods(L, t, lua_gettop(L));
    lua_pushvalue(L, -1);
    lua_setfield(L, mt, "__methods");
    PushAccessors(L, Accessors(t, false));
    lua_pushvalue(L, -1);
    lua_setfield(L, mt, "__accessors");
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, InstanceNewIndex, 1);
    lua_setfield(L, mt, "__newindex");
    // Merge the accessors under the methods: a method of the same name wins.
    int methods = lua_gettop(L) - 1;
    lua_createtable(L, 0, 32);
    // Both indices are fixed before the loop pushes anything. With mt at 1, methods are at 2,
    // accessors at 3 and the merged table at 4; copying 3 first and 2 second is what lets methods
    // overwrite accessors.
    for (int src : {lua_gettop(L) - 1, methods}) {
        lua_pushnil(L);
        while (lua_next(L, src)) {
            // lua_next needs its key left on the stack. The copy goes below the value, lua_rawset
            // consumes both, and the original key remains for the next round.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
    }
    lua_pushcclosure(L, InstanceIndex, 1);
    lua_setfield(L, mt, "__index");
    lua_pop(L, 2);
    // Has to be in place before a box receives this metatable: Lua marks an object for
    // finalization only if __gc exists when the metatable is attached.
    lua_pushcfunction(L, BoxGc);
    lua_setfield(L, mt, "__gc");
    lua_pushcfunction(L, InstanceToString);
    lua_setfield(L, mt, "__tostring");
    // Walks from the derived type to its bases. The functions set above count as taken too, so a
    // Meta member named __index, __newindex, __gc or __tostring is passed over.
    for (auto* c = t; c; c = c->base) {
        auto* b = BindingOf(c);
        for (int i = 0; b && i < b->count; ++i) {
            if (b->members[i].kind != MemberKind::Meta) continue;
            bool taken = lua_getfield(L, mt, b->members[i].name) == LUA_TFUNCTION;
            lua_pop(L, 1);
            if (taken) continue;  // a derived class's operator wins
            lua_pushcfunction(L, b->members[i].fn);
            lua_setfield(L, mt, b->members[i].name);
        }
    }
    // Without an operator== of their own, handles are equal when they hold the same object.
    if (lua_getfield(L, mt, "__eq") != LUA_TFUNCTION) {
        lua_pushcfunction(L, InstanceEq);
        lua_setfield(L, mt, "__eq");
    }
    lua_pop(L, 1);
    lua_pushvalue(L, mt);
    lua_rawsetp(L, LUA_REGISTRYINDEX, t);
}

// The class table: static members, enum values, the constructor as __call.
void PushType(lua_State* L, const TypeInfo* t) {
    if (!t) return lua_pushnil(L);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kClasses) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kClasses);
    }
    if (lua_rawgetp(L, -1, t) == LUA_TTABLE) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    int ct = lua_gettop(L);
    // Marks the table as a class: ToType() reads this key to get from the table back to its
    // TypeInfo.
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(t));
    lua_rawsetp(L, ct, TypeKey());
    for (auto& e : t->enumValues) {
        lua_pushinteger(L, lua_Integer(e.value));
        lua_setfield(L, ct, e.name);
    }
    lua_CFunction ctor = nullptr;
    // Enum values are already in the table and derived types come first, so the first holder of a
    // name keeps it. Constructors are not inherited: without one of its own, the class gets no
    // __call.
    for (auto* c = t; c; c = c->base) {
        auto* b = BindingOf(c);
        for (int i = 0; b && i < b->count; ++i) {
            auto& m = b->members[i];
            if (m.kind == MemberKind::Constructor && c == t) ctor = m.fn;
            if (m.kind != MemberKind::Static) continue;
            bool taken = lua_getfield(L, ct, m.name) != LUA_TNIL;
            lua_pop(L, 1);
            if (taken) continue;
            lua_pushcfunction(L, m.fn);
            lua_setfield(L, ct, m.name);
        }
    }
    lua_createtable(L, 0, 4);
    PushAccessors(L, Accessors(t, true));
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, StaticIndex, 1);
    lua_setfield(L, -3, "__index");
    lua_pushcclosure(L, StaticNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    if (ctor) {
        // The function pointer travels as a light userdata upvalue, and CallConstructor casts it
        // back.
        lua_pushlightuserdata(L, reinterpret_cast<void*>(ctor));
        lua_pushcclosure(L, CallConstructor, 1);
        lua_setfield(L, -2, "__call");
    }
    lua_pushfstring(L, "class %s", t->luaName);
    lua_setfield(L, -2, "__name");
    lua_setmetatable(L, ct);
    lua_pushvalue(L, ct);
    lua_rawsetp(L, -3, t);
    lua_remove(L, -2);
}

// ---- list elements by their runtime description ------------------------------------------------

int GetElement(lua_State* L, const FieldType* ft, void* p, RefCounted* owner) {
    switch (ft->kind) {
        case FieldKind::Bool:
            lua_pushboolean(L, *static_cast<bool*>(p));
            break;
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Enum:
            lua_pushinteger(L, ReadInteger(ft, p));
            break;
        case FieldKind::Float:
            lua_pushnumber(L, *static_cast<float*>(p));
            break;
        case FieldKind::Double:
            lua_pushnumber(L, *static_cast<double*>(p));
            break;
        case FieldKind::String:
            Push(L, *static_cast<std::string*>(p));
            break;
        case FieldKind::Bytes:
            Push(L, *static_cast<std::vector<uint8_t>*>(p));
            break;
        case FieldKind::ObjectRef:
            PushObject(L, ft->getRef(p), ft->Type());
            break;
        case FieldKind::List:
            PushListView(L, ft, p, owner);
            break;
        // A Record-kind element whose storage has an owner is pushed as a view, so changing a
        // member changes the element in the list. Without an owner, or for another kind of type,
        // the script gets a copy and the list stays as it was.
        case FieldKind::Record: {
            const TypeInfo* t = ft->Type();
            if (!t)
                lua_pushnil(L);
            else if (t->kind == TypeKind::Record && owner)
                PushView(L, t, p, owner);
            else
                PushValue(L, t, p);
            break;
        }
        default:
            lua_pushnil(L);
    }
    return 1;
}

void SetElement(lua_State* L, int idx, const FieldType* ft, void* p) {
    static const Site site{"list", "element"};
    switch (ft->kind) {
        // Follows Lua's truth rule: nil and false store false, all other values, 0 included, store
        // true.
        case FieldKind::Bool:
            *static_cast<bool*>(p) = lua_toboolean(L, idx);
            break;
        case FieldKind::Int:
        case FieldKind::Enum:
        case FieldKind::UInt: {
            WriteInteger(ft, p, Check<int64_t>(L, idx, site, 1));
            break;
        }
        case FieldKind::Float:
            *static_cast<float*>(p) = Check<float>(L, idx, site, 1);
            break;
        case FieldKind::Double:
            *static_cast<double*>(p) = Check<double>(L, idx, site, 1);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(p) = Check<std::string>(L, idx, site, 1);
            break;
        case FieldKind::Bytes:
            *static_cast<std::vector<uint8_t>*>(p) = Check<std::vector<uint8_t>>(L, idx, site, 1);
            break;
        case FieldKind::ObjectRef: {
            RefCounted* o = nullptr;
            // Nil stores a null reference. Anything else must be an Object box, and setRef returns
            // false if it refuses the object.
            if (!lua_isnil(L, idx)) {
                Box* b = ToBox(L, idx);
                if (!b || b->kind != BoxKind::Object) ArgError(L, site, 1, "object", idx);
                o = b->ref;
            }
            if (!ft->setRef(p, o))
                ArgError(L, site, 1, ft->Type() ? ft->Type()->luaName : "object", idx);
            break;
        }
        case FieldKind::Record: {
            const TypeInfo* t = ft->Type();
            // Null if the value is no struct of this type, or is a view whose owner is destroyed;
            // either way the error comes before copy() runs.
            void* src = t ? ToStruct(L, idx, t) : nullptr;
            if (!src) ArgError(L, site, 1, t ? t->luaName : "struct", idx);
            t->copy(p, src);
            break;
        }
        default:
            RaiseError(L, "this list cannot be written from a script");
    }
}

}  // namespace Engine::Lua
