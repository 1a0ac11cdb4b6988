/*
 * Turns a node tree into JSON and back by walking the type tables. Writer goes down from the root
 * and writes a pointer into the tree as a path, plus a class and an index for a component. Reader
 * makes nodes, components and fields in one pass, but puts tree and asset references in a pending
 * list, which Load and LoadData run once everything is made. While it reads, holder and steps
 * track where the current value lives, so that an asset setter can find the place again later.
 */
#include "assets/Template.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <unordered_map>

#include "base/Base64.h"
#include "base/Error.h"
#include "base/Maths.h"
#include "reflect/Field.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace qv {
namespace {

using Engine::FieldKind;
using Engine::FieldType;
using Engine::RefCounted;
using Engine::TypeInfo;
using nlohmann::json;

// A matrix keeps its numbers in a member scripts do not see; it is stored as its 16 numbers,
// column by column.
bool IsMatrix(const FieldType* ft) {
    // The first test keeps a field without a type table from counting as a matrix when the matrix
    // has no table either.
    return ft->Type() && ft->Type() == Engine::TypeOf<Engine::Matrix4x4>();
}

// The path of a node below the root, "" for the root itself.
std::string PathOf(Engine::Node* root, Engine::Node* n) {
    // Climbs from the node and puts each name in front: for B under A under the root, p is "B" and
    // then "A/B". The root's own name is left out, so renaming the root breaks no stored path.
    std::string p;
    for (auto* t = n->transform(); t && t->node() != root; t = t->parent())
        p = t->node()->name() + (p.empty() ? "" : "/" + p);
    return p;
}

// A struct field is stored only when its type is exported; the rest is code or runtime state.
bool Storable(const FieldType* ft) {
    if (ft->kind == FieldKind::Record) return ft->Type() != nullptr;
    if (ft->kind == FieldKind::List) return Storable(ft->element);
    return ft->Stored();
}

// root is the border for references, so it must be the node at which the walk begins.
struct Writer {
    Engine::Node* root;

    // A target is named by its place. A component also needs its class and its number among the
    // components of that class on the node: in A, B, A the second A has index 1. Reader::Resolve
    // counts the same way, so the two must change together.
    json Reference(RefCounted* o) {
        if (!o || !o->IsAlive()) return nullptr;
        if (auto* n = dynamic_cast<Engine::Node*>(o))
            if (n->transform()->IsChildOf(root->transform())) return {{"node", PathOf(root, n)}};
        // A node outside the tree also gets here, fails this cast and ends as null.
        if (auto* c = dynamic_cast<Engine::Component*>(o)) {
            Engine::Node* n = c->node();
            if (n && n->transform()->IsChildOf(root->transform())) {
                const TypeInfo* t = Engine::DynamicType(c, nullptr);
                int index = 0;
                for (auto& other : n->components()) {
                    if (other.Raw() == c) break;
                    if (Engine::DynamicType(other.Raw(), nullptr) == t) ++index;
                }
                return {{"node", PathOf(root, n)},
                        {"component", t ? t->luaName : "?"},
                        {"index", index}};
            }
        }
        return nullptr;  // outside the tree: assets are bound by their loaders
    }

    // The kind decides what p is cast to, so ft and p must belong to the same field or element. An
    // enum is written as its number, and a kind without a case as null.
    json Value(const FieldType* ft, void* p) {
        switch (ft->kind) {
            case FieldKind::Bool:
                return *static_cast<bool*>(p);
            case FieldKind::Int:
            case FieldKind::Enum:
            case FieldKind::UInt:
                return Engine::ReadInteger(ft, p);
            case FieldKind::Float:
                return *static_cast<float*>(p);
            case FieldKind::Double:
                return *static_cast<double*>(p);
            case FieldKind::String:
                return *static_cast<std::string*>(p);
            case FieldKind::Bytes:
                // Raw bytes need not be UTF-8, which the JSON dump demands of strings, so they are
                // stored as Base64.
                return Base64Encode(*static_cast<std::vector<uint8_t>*>(p));
            case FieldKind::ObjectRef:
                return Reference(ft->getRef(p));
            case FieldKind::List: {
                json a = json::array();
                for (size_t i = 0, n = ft->listSize(p); i < n; ++i)
                    a.push_back(Value(ft->element, ft->listAt(p, i)));
                return a;
            }
            case FieldKind::Record:
                if (IsMatrix(ft)) {
                    // The 16 floats are copied as one flat range; Reader::Value fills them in the
                    // same flat order.
                    const auto& m = static_cast<Engine::Matrix4x4*>(p)->m;
                    return json(std::vector<float>(&m[0][0], &m[0][0] + 16));
                }
                return Fields(ft->Type(), p, false);
            default:
                return nullptr;
        }
    }

    // object tells what p is. The fields of an object are addressed from its RefCounted base,
    // those of a record from p itself. Reader::Fields and Reader::Walk rely on the same bases.
    json Fields(const TypeInfo* t, void* p, bool object) {
        json o = json::object();
        if (!t) return o;
        for (auto* f : t->AllFields())
            if (f->flags & Engine::kFieldStored)
                o[f->name] =
                    Value(f->type, f->address(object ? static_cast<void*>(static_cast<RefCounted*>(
                                                           static_cast<Engine::Object*>(p)))
                                                     : p));
        return o;
    }

    json NodeJson(Engine::Node* n) {
        auto* t = n->transform();
        auto p = t->localPosition();
        auto r = t->localRotation();
        auto s = t->localScale();
        json j = {{"name", n->name()},           {"active", n->activeSelf()},
                  {"layer", n->layer()},         {"tag", n->tag()},
                  {"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z, r.w}},
                  {"scale", {s.x, s.y, s.z}}};
        json comps = json::array();
        for (auto& c : n->components()) {
            // The transform gets no entry here, as its state is already in position, rotation and
            // scale above.
            if (!c.Get() || c.Raw() == t) continue;
            const TypeInfo* type = Engine::DynamicType(c.Raw(), nullptr);
            // A class without a table could not be found by name on loading, so such a component
            // is left out.
            if (!type) continue;
            comps.push_back({{"type", type->luaName},
                             {"enabled", c->enabled()},
                             {"fields", Fields(type, c.Raw(), true)}});
        }
        j["components"] = comps;
        json kids = json::array();
        for (auto& k : t->children()) kids.push_back(NodeJson(k.node().Raw()));
        j["children"] = kids;
        return j;
    }
};

// One Reader serves one load. A failure throws without restoring holder, steps or pending, so a
// Reader that has failed must not be used again.
struct Reader {
    // The root has depth 0, so a node at depth 256 still passes and one at 257 is refused.
    static constexpr int kMaxDepth = 256;
    std::string source;
    AssetResolver* resolver = nullptr;
    // Set by the first node made; it stays null while a data asset is read.
    Engine::Node* root = nullptr;
    // References are bound once the whole tree exists.
    std::vector<std::function<void()>> pending;
    // Where the value being read lives, from its holder: a field, or an element of a list.
    struct Step {
        // Null marks a list step, where index counts in the list that the step before led to.
        const Engine::FieldInfo* field = nullptr;
        size_t index = 0;
    };
    // The object whose fields are being read. For the field "icon" in element 2 of its list
    // "items", steps holds the field items, index 2 and the field icon.
    RefCounted* holder = nullptr;
    std::vector<Step> steps;

    [[noreturn]] void Fail(const std::string& what) {
        throw Engine::FormatError(source + ": " + what);
    }

    // A class that has a script face may still need constructor arguments (a material needs
    // its shader): such a class cannot be written as data.
    Engine::Ref<RefCounted> Make(const TypeInfo* type) {
        // Callers have checked that type->create is set; here the call itself may still give
        // nothing.
        Engine::Ref<RefCounted> made(type->create());
        if (!made) Fail(std::string(type->luaName) + " cannot be made without arguments");
        return made;
    }

    // Finds the storage again from the holder, checking every list index on the way.
    static void* Walk(RefCounted* holder, const std::vector<Step>& steps, const FieldType*& ft) {
        // Starts from the RefCounted pointer, the same base that Fields uses for an object.
        void* p = holder;
        ft = nullptr;
        for (auto& s : steps) {
            if (s.field) {
                p = s.field->address(p);
                ft = s.field->type;
            } else {
                // The list may have changed since loading: if it shrank from 3 elements to 2,
                // index 2 gives null here and the setter returns false.
                if (!ft || ft->kind != FieldKind::List || s.index >= ft->listSize(p))
                    return nullptr;
                p = ft->listAt(p, s.index);
                ft = ft->element;
            }
        }
        // Only the place of an object reference is given out, since the caller goes on to use
        // setRef on it. Without steps ft is still null, and so is the result.
        return ft && ft->kind == FieldKind::ObjectRef ? p : nullptr;
    }

    void AssetReference(const FieldType* ft, const json& j, const std::string& field) {
        if (!resolver) return;
        // Value has already found the key "asset", which the lookup in a constant object needs.
        if (!j["asset"].is_string() || (j.contains("bundle") && !j["bundle"].is_string()))
            Fail("reference '" + field + "' names no asset");
        AssetLink link;
        link.holder = holder;
        link.want = ft->cpp ? Engine::Types::Find(*ft->cpp) : nullptr;
        // Copies steps, because the Reader goes on changing them, and captures nothing of the
        // Reader, so the setter can run after the load. h is a plain pointer; the counted
        // reference is link.holder.
        link.set = [h = holder, steps = steps](RefCounted* o) {
            const FieldType* at = nullptr;
            void* p = h->IsAlive() ? Walk(h, steps, at) : nullptr;
            return p && at->setRef(p, o);
        };
        const std::string bundle = j.value("bundle", "");
        const std::string path = j["asset"].get<std::string>();
        // This one does capture the Reader, so pending must run while the Reader exists.
        pending.push_back(
            [this, bundle, path, field, link] { resolver->Resolve(bundle, path, field, link); });
    }

    // An object written in place: {"class": ..., "fields": {...}}, owned by the field.
    Engine::Ref<RefCounted> Inline(const json& j, const std::string& field) {
        const std::string typeName = j["class"].is_string() ? j["class"].get<std::string>() : "";
        const TypeInfo* type = Engine::Types::FindByName(typeName);
        // A component is refused because it belongs on a node, and only NodeFrom puts it there.
        if (!type || !type->create || !type->IsA(Engine::TypeOf<Engine::Object>()) ||
            type->IsA(Engine::TypeOf<Engine::Component>()))
            Fail("field '" + field + "' names an unknown data class '" + typeName + "'");
        Engine::Ref<RefCounted> made = Make(type);
        auto* object = static_cast<Engine::Object*>(made.Raw());
        // Asset links inside the new object must hold that object and walk from it, so it starts
        // with a path of its own. The clear is needed because a moved-from vector has no promised
        // content.
        RefCounted* outer = holder;
        auto outerSteps = std::move(steps);
        steps.clear();
        holder = object;
        Fields(type, object, j.value("fields", json::object()), true);
        // The outer object may have more fields or list elements to read, and their links need its
        // holder and path again.
        holder = outer;
        steps = std::move(outerSteps);
        return made;
    }

    // Runs from pending, when the whole tree is linked, so a path may lead to a node that is read
    // later than the reference.
    RefCounted* Resolve(const json& j, const std::string& field) {
        if (!root) Fail("reference '" + field + "' points to a node outside any tree");
        Engine::Transform* t = root->transform()->Find(j.value("node", ""));
        if (!t) Fail("reference '" + field + "' points to no node '" + j.value("node", "") + "'");
        if (!j.contains("component")) return t->node();
        const TypeInfo* type = Engine::Types::FindByName(j["component"].get<std::string>());
        int index = j.value("index", 0);
        // The class is tested first, so index drops only on a match. For index 1 over A, B, A the
        // first A lowers it to 0, B leaves it alone and the second A is returned.
        for (auto& c : t->node()->components())
            if (Engine::DynamicType(c.Raw(), nullptr) == type && index-- == 0) return c.Raw();
        Fail("reference '" + field + "' points to no component " +
             j["component"].get<std::string>());
    }

    void Value(const FieldType* ft, void* p, const json& j, const std::string& field) {
        try {
            switch (ft->kind) {
                case FieldKind::Bool:
                    *static_cast<bool*>(p) = j.get<bool>();
                    break;
                case FieldKind::Int:
                case FieldKind::Enum:
                case FieldKind::UInt:
                    Engine::WriteInteger(ft, p, j.get<int64_t>());
                    break;
                case FieldKind::Float:
                    *static_cast<float*>(p) = j.get<float>();
                    break;
                case FieldKind::Double:
                    *static_cast<double*>(p) = j.get<double>();
                    break;
                case FieldKind::String:
                    *static_cast<std::string*>(p) = j.get<std::string>();
                    break;
                case FieldKind::Bytes:
                    *static_cast<std::vector<uint8_t>*>(p) = Base64Decode(j.get<std::string>());
                    break;
                case FieldKind::ObjectRef:
                    // The key decides the form, "asset" before "class"; anything else but null is
                    // looked up in the tree later. Null leaves the field as its constructor set
                    // it.
                    if (j.is_object() && j.contains("asset"))
                        AssetReference(ft, j, field);
                    else if (j.is_object() && j.contains("class")) {
                        // made holds the object until setRef has run.
                        auto made = Inline(j, field);
                        if (!ft->setRef(p, made.Raw()))
                            Fail("reference '" + field + "' has the wrong type");
                    } else if (!j.is_null())
                        pending.push_back([this, ft, p, j, field] {
                            if (!ft->setRef(p, Resolve(j, field)))
                                Fail("reference '" + field + "' has the wrong type");
                        });
                    break;
                case FieldKind::List: {
                    if (!j.is_array()) Fail("field '" + field + "' is no list");
                    // The list gets its full size before any element is read, so the element
                    // addresses kept in pending do not move while the rest is read.
                    ft->listResize(p, j.size());
                    for (size_t i = 0; i < j.size(); ++i) {
                        steps.push_back({nullptr, i});
                        Value(ft->element, ft->listAt(p, i), j[i], field);
                        steps.pop_back();
                    }
                    break;
                }
                case FieldKind::Record:
                    if (IsMatrix(ft)) {
                        if (!j.is_array() || j.size() != 16)
                            Fail("field '" + field + "' is no list of 16 numbers");
                        auto& m = static_cast<Engine::Matrix4x4*>(p)->m;
                        for (size_t i = 0; i < 16; ++i) (&m[0][0])[i] = j[i].get<float>();
                        break;
                    }
                    Fields(ft->Type(), p, j, false);
                    break;
                default:
                    break;
            }
        } catch (const json::exception& e) {
            // Reached when get meets a JSON value of the wrong type. An error raised by Fail is no
            // JSON exception and passes through, so the message of an inner field is kept.
            Fail("field '" + field + "': " + e.what());
        }
    }

    // Goes by the names in the text: a field that is not mentioned keeps its value from
    // construction, while an unknown or unstored one stops the load.
    void Fields(const TypeInfo* t, void* p, const json& j, bool object) {
        if (!t || !j.is_object())
            Fail("fields of " + std::string(t ? t->luaName : "?") + " are no object");
        for (auto& [name, v] : j.items()) {
            const Engine::FieldInfo* f = t->FindField(name);
            if (!f || !(f->flags & Engine::kFieldStored))
                Fail(std::string(t->luaName) + " has no stored field '" + name + "'");
            void* base =
                object
                    ? static_cast<void*>(static_cast<RefCounted*>(static_cast<Engine::Object*>(p)))
                    : p;
            // Pushed for just the time of one value, so that steps is the exact path to whatever
            // is read below.
            steps.push_back({f, 0});
            Value(f->type, f->address(base), v, name);
            steps.pop_back();
        }
    }

    Engine::Ref<Engine::Node> NodeFrom(const json& j, int depth = 0) {
        // Bundles come from outside: a tree nested without end must not exhaust the stack.
        if (depth > kMaxDepth) Fail("nodes nested deeper than " + std::to_string(kMaxDepth));
        if (!j.is_object()) Fail("a node is no object");
        auto n = Engine::Node::MakeTemplate(j.value("name", "Node"));
        // The outermost call gets here before any child is read, so root is the top node, from
        // which paths start.
        if (!root) root = n.Raw();
        n->SetActive(j.value("active", true));
        n->layer(j.value("layer", 0));
        n->tag(j.value("tag", "Untagged"));
        // A list of any length but 3 counts as absent and gives the default.
        auto v3 = [&](const char* k, Engine::Vector3 d) {
            auto a = j.value(k, json::array());
            return a.size() == 3
                       ? Engine::Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>())
                       : d;
        };
        n->transform()->localPosition(v3("position", {}));
        n->transform()->localScale(v3("scale", {1, 1, 1}));
        auto r = j.value("rotation", json::array());
        if (r.size() == 4)
            n->transform()->localRotation(
                {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
        for (auto& c : j.value("components", json::array())) {
            std::string typeName = c.value("type", "");
            const TypeInfo* type = Engine::Types::FindByName(typeName);
            if (!type || !type->IsA(Engine::TypeOf<Engine::Component>()) || !type->create)
                Fail("unknown component class '" + typeName + "'");
            Engine::Ref<RefCounted> made = Make(type);
            auto* comp = static_cast<Engine::Component*>(made.Raw());
            comp->enabled(c.value("enabled", true));
            // Must be set before Fields, since asset links take their holder from it. steps is
            // empty here, as each push has been matched by a pop.
            holder = comp;
            Fields(type, comp, c.value("fields", json::object()), true);
            n->AddComponent(Engine::Ref<Engine::Component>(comp));
        }
        // A child is attached only when its own subtree is complete, so nodes cannot be reached
        // from the root until the recursion returns. That is why references wait in pending.
        for (auto& k : j.value("children", json::array()))
            NodeFrom(k, depth + 1)->transform()->SetParent(n->transform(), false);
        return n;
    }
};

// Copying and printing a value recurse once a level, so text from outside (a bundle) is refused
// past a depth that no stored tree reaches: 256 nodes deep is about 520 levels.
constexpr int kMaxJsonDepth = 1024;

// With exceptions turned off by the last argument, a syntax error comes back as a discarded value.
// Excess depth leaves the callback as TooDeep instead, so the two get different messages.
json Parse(const std::string& text, const std::string& source) {
    struct TooDeep {};
    try {
        json j = json::parse(
            text,
            [](int depth, json::parse_event_t, json&) {
                if (depth > kMaxJsonDepth) throw TooDeep{};
                return true;
            },
            false);
        if (j.is_discarded()) throw Engine::FormatError(source + ": not valid JSON");
        return j;
    } catch (const TooDeep&) {
        throw Engine::FormatError(source + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                                  " levels");
    }
}

}  // namespace

std::string Template::Save(Engine::Node* root) {
    if (!root) throw Engine::ArgumentError("Template.Save: the node is null");
    Writer w{root};
    return w.NodeJson(root).dump(1);
}

Engine::Ref<Engine::Node> Template::Load(const std::string& text, const std::string& source,
                                         AssetResolver* resolver) {
    json j = Parse(text, source);
    Reader r;
    r.source = source;
    r.resolver = resolver;
    auto root = r.NodeFrom(j);
    // Runs while r still exists, in the order in which the references were met. An error thrown
    // here means that no tree is returned.
    for (auto& bind : r.pending) bind();
    return root;
}

Engine::Ref<Engine::Object> Template::LoadData(const std::string& text, const std::string& source,
                                               AssetResolver* resolver) {
    json j = Parse(text, source);
    Reader r;
    r.source = source;
    r.resolver = resolver;
    if (!j.is_object() || !j.contains("class") || !j["class"].is_string())
        r.Fail("a data asset needs \"class\"");
    const std::string typeName = j["class"].get<std::string>();
    const TypeInfo* type = Engine::Types::FindByName(typeName);
    if (!type || !type->create || !type->IsA(Engine::TypeOf<Engine::Object>()) ||
        type->IsA(Engine::TypeOf<Engine::Component>()))
        r.Fail("unknown data class '" + typeName + "'");
    // Stricter than NodeFrom, which does not look at unknown keys.
    for (auto& [key, v] : j.items())
        if (key != "class" && key != "fields") r.Fail("a data asset has no entry '" + key + "'");
    Engine::Ref<RefCounted> made = r.Make(type);
    auto* object = static_cast<Engine::Object*>(made.Raw());
    // There is no NodeFrom here to set the holder, so it is set by hand before the fields are
    // read.
    r.holder = object;
    r.Fields(type, object, j.value("fields", json::object()), true);
    // root is null here, so a reference by node path fails in Resolve, while assets and objects
    // written in place work.
    for (auto& bind : r.pending) bind();
    return Engine::Ref<Engine::Object>(object);
}

}  // namespace qv
