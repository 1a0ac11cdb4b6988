#include "scene/Node.h"

#include <functional>
#include <unordered_map>

#include "base/Error.h"
#include "base/Log.h"
#include "reflect/Field.h"
#include "scene/Component.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace Engine {

Node::Node() : Node(std::string("New Node")) {}

Node::Node(const std::string& name) : Object(name) {
    transform_ = Ref<Transform>(new Transform);
    transform_->Attach(this);
    components_.push_back(transform_);
    World::Get().AddRoot(this);
}

Ref<Node> Node::MakeTemplate(const std::string& name) {
    Ref<Node> n(new Node(name));
    World::Get().RemoveRoot(n.Raw());
    n->template_ = true;
    return n;
}

Node::~Node() = default;

Transform* Node::transform() const {
    return transform_.Raw();
}
bool Node::activeSelf() const {
    return active_;
}

bool Node::activeInHierarchy() const {
    if (template_ || !active_ || IsDestroying() || !IsAlive()) return false;
    auto* p = transform_->parent();
    return !p || p->node()->activeInHierarchy();
}

void Node::SetActive(bool value) {
    if (active_ == value) return;
    bool was = activeInHierarchy();
    active_ = value;
    PropagateActive(was);
}

void Node::PropagateActive(bool wasActive) {
    Ref<Node> keep(this);
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Components may add or destroy components and children while we walk: use a snapshot.
    auto comps = components_;
    for (auto& c : comps) {
        if (!c.Get() || c->IsDestroying()) continue;
        if (now)
            c->Activate();
        else
            c->Deactivate();
    }
    auto kids = transform_->children_;
    for (auto& k : kids) {
        Node* child = k->node();
        if (!child || child->IsDestroying()) continue;
        child->PropagateActive(wasActive && child->active_);
    }
}

int Node::layer() const {
    return layer_;
}
void Node::layer(int value) {
    if (value < 0 || value > 31) throw ArgumentError("layer must be between 0 and 31");
    layer_ = value;
}
const std::string& Node::tag() const {
    return tag_;
}
void Node::tag(const std::string& value) {
    tag_ = value;
}
bool Node::CompareTag(const std::string& t) const {
    return tag_ == t;
}

Component* Node::AddComponent(const TypeInfo* type) {
    if (!type || !type->create || !type->IsA(TypeOf<Component>()))
        throw ArgumentError(std::string("AddComponent: not a component type: ") +
                            (type ? type->luaName : "nil"));
    if (type == TypeOf<Transform>()) throw ArgumentError("AddComponent: a node has one Transform");
    Ref<RefCounted> made(type->create());
    if (!made.Raw())
        throw ArgumentError(std::string("AddComponent: cannot make a ") + type->luaName);
    return AddComponent(Ref<Component>(static_cast<Component*>(made.Raw())));
}

Component* Node::AddComponent(Ref<Component> c) {
    if (!IsAlive()) throw ArgumentError("AddComponent on a destroyed node");
    c->Attach(this);
    components_.push_back(c);
    if (activeInHierarchy()) c->Activate();
    return c.Raw();
}

Component* Node::GetComponent(const TypeInfo* type) const {
    if (!type) return nullptr;
    for (auto& c : components_)
        if (c.Get() && DynamicType(c.Raw(), nullptr) && DynamicType(c.Raw(), nullptr)->IsA(type))
            return c.Raw();
    return nullptr;
}

Component* Node::GetOrAddComponent(const TypeInfo* type) {
    for (auto& c : components_)
        if (c.Get() && !c->IsDestroying() && DynamicType(c.Raw(), nullptr) &&
            DynamicType(c.Raw(), nullptr)->IsA(type))
            return c.Raw();
    return AddComponent(type);
}

std::vector<Ref<Component>> Node::GetComponents(const TypeInfo* type) const {
    std::vector<Ref<Component>> out;
    for (auto& c : components_)
        if (c.Get() &&
            (!type || (DynamicType(c.Raw(), nullptr) && DynamicType(c.Raw(), nullptr)->IsA(type))))
            out.push_back(c);
    return out;
}

namespace {
void Collect(const Node* n, const TypeInfo* type, bool inactive, bool first,
             std::vector<Ref<Component>>& out) {
    if (!inactive && !n->activeInHierarchy() && !n->IsTemplate()) return;
    for (auto& c : n->GetComponents(type)) {
        out.push_back(c);
        if (first) return;
    }
    for (auto& k : n->transform()->children()) {
        if (first && !out.empty()) return;
        if (k->node()) Collect(k->node(), type, inactive, first, out);
    }
}
}  // namespace

Component* Node::GetComponentInChildren(const TypeInfo* type, bool includeInactive) const {
    std::vector<Ref<Component>> out;
    Collect(this, type, includeInactive, true, out);
    return out.empty() ? nullptr : out.front().Raw();
}

std::vector<Ref<Component>> Node::GetComponentsInChildren(const TypeInfo* type,
                                                          bool includeInactive) const {
    std::vector<Ref<Component>> out;
    Collect(this, type, includeInactive, false, out);
    return out;
}

Component* Node::GetComponentInParent(const TypeInfo* type) const {
    for (auto* t = transform(); t; t = t->parent())
        if (auto* c = t->node()->GetComponent(type)) return c;
    return nullptr;
}

namespace {

using Remap = std::unordered_map<RefCounted*, RefCounted*>;

void RemapValue(void* p, const FieldType* ft, const Remap& map);

void RemapRecord(void* p, const TypeInfo* t, const Remap& map) {
    if (!t) return;
    for (auto* f : t->AllFields())
        if (f->flags & kFieldStored) RemapValue(f->address(p), f->type, map);
}

void RemapValue(void* p, const FieldType* ft, const Remap& map) {
    switch (ft->kind) {
        case FieldKind::ObjectRef: {
            auto it = map.find(ft->getRef(p));
            if (it != map.end()) ft->setRef(p, it->second);
            break;
        }
        case FieldKind::List:
            for (size_t i = 0, n = ft->listSize(p); i < n; ++i)
                RemapValue(ft->listAt(p, i), ft->element, map);
            break;
        case FieldKind::Record:
            RemapRecord(p, ft->Type(), map);
            break;
        default:
            break;
    }
}

void RemapObject(Component* c, const Remap& map) {
    const TypeInfo* t = DynamicType(c, nullptr);
    if (!t) return;
    for (auto* f : t->AllFields())
        if (f->flags & kFieldStored)
            RemapValue(f->address(static_cast<RefCounted*>(c)), f->type, map);
}

Ref<Node> CloneTree(Node* src, Remap& map, std::vector<std::pair<Component*, Component*>>& pairs) {
    Ref<Node> copy = Node::MakeTemplate(src->name());
    map[src] = copy.Raw();
    map[src->transform()] = copy->transform();
    copy->SetActive(src->activeSelf());
    copy->layer(src->layer());
    copy->tag(src->tag());
    auto* st = src->transform();
    auto* ct = copy->transform();
    ct->localPosition(st->localPosition());
    ct->localRotation(st->localRotation());
    ct->localScale(st->localScale());
    for (auto& c : src->components()) {
        if (!c.Get() || c.Raw() == st) continue;
        const TypeInfo* t = DynamicType(c.Raw(), nullptr);
        if (!t || !t->create) {
            qv::LogError("Instantiate: cannot copy a component of an unexported class on " +
                         src->name());
            continue;
        }
        Ref<RefCounted> made(t->create());
        auto* cc = static_cast<Component*>(made.Raw());
        if (!cc) continue;
        RefCounted* from = c.Raw();
        for (auto* f : t->AllFields())
            if ((f->flags & kFieldStored) && f->type->assign)
                f->type->assign(f->address(static_cast<RefCounted*>(cc)), f->address(from));
        cc->enabled(c->enabled());
        copy->AddComponent(Ref<Component>(cc));
        map[c.Raw()] = cc;
        pairs.emplace_back(c.Raw(), cc);
    }
    for (auto& k : st->children()) {
        if (!k->node() || k->node()->IsDestroying()) continue;
        Ref<Node> child = CloneTree(k->node(), map, pairs);
        child->transform()->SetParent(ct, false);
    }
    return copy;
}

void MakeLive(Node* n) {
    n->transform();  // keep the order: parents become live before their children
}

}  // namespace

Node* Node::Instantiate(Node* original) {
    return Instantiate(original, nullptr);
}

Node* Node::Instantiate(Node* original, Transform* parent) {
    if (!original || !original->IsAlive()) throw ArgumentError("Instantiate: the original is null");
    Remap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    Ref<Node> copy = CloneTree(original, map, pairs);
    for (auto& [from, to] : pairs) {
        RemapObject(to, map);
        to->OnCopied(*from);
    }
    copy->name(original->name() + "(Clone)");
    // Turn the inert copy into live nodes, then wake it as one activation.
    std::function<void(Node*)> enliven = [&](Node* n) {
        n->template_ = false;
        for (auto& k : n->transform()->children()) enliven(k->node());
    };
    enliven(copy.Raw());
    MakeLive(copy.Raw());
    if (parent)
        copy->transform()->SetParent(parent, false);
    else
        World::Get().AddRoot(copy.Raw());
    copy->PropagateActive(false);
    return copy.Raw();
}

Node* Node::Find(const std::string& name) {
    std::function<Node*(Node*)> walk = [&](Node* n) -> Node* {
        if (n->name() == name && n->IsAlive() && !n->IsDestroying()) return n;
        for (auto& k : n->transform()->children())
            if (auto* f = walk(k->node())) return f;
        return nullptr;
    };
    for (auto& r : World::Get().roots())
        if (auto* f = walk(r.Raw())) return f;
    return nullptr;
}

void Node::OnDestroy() {
    Ref<Node> keep(this);
    bool was = activeInHierarchy();
    // Disable precedes destroy: the whole subtree goes inactive first.
    if (was) {
        active_ = false;
        PropagateActive(true);
        active_ = true;
    }
    auto kids = transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Ref<Node> child((*it)->node());  // it lets go of its parent's hold on it
        if (!child.Raw() || !child->IsAlive()) continue;
        child->destroying_ = true;
        child->OnDestroy();
        child->FinishDestroy();
    }
    auto comps = components_;
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        if (!it->Raw()->IsAlive()) continue;
        (*it)->destroying_ = true;
        (*it)->OnDestroy();
        (*it)->FinishDestroy();
    }
    if (auto* p = transform_->parent_) {
        std::erase_if(p->children_,
                      [this](const ChildRef& t) { return t.Raw() == transform_.Raw(); });
        transform_->parent_ = nullptr;
    }
    transform_->children_.clear();
    World::Get().RemoveRoot(this);
    components_.clear();
}

}  // namespace Engine
