#pragma once
#include <string>
#include <vector>

#include "reflect/Type.h"
#include "scene/Object.h"

namespace Engine {

class Component;
class Transform;

// A scene object: a name, a transform and components. A node made from a script or the scene
// is live; a template (as loaded from a bundle) is inert until copied into the scene.
class Node : public Object {
public:
    Node();
    explicit Node(const std::string& name);
    ~Node() override;

    QV_PROPERTY Transform* transform() const;
    QV_PROPERTY bool activeSelf() const;
    QV_PROPERTY bool activeInHierarchy() const;
    void SetActive(bool value);
    QV_PROPERTY int layer() const;
    QV_PROPERTY void layer(int value);
    QV_PROPERTY const std::string& tag() const;
    QV_PROPERTY void tag(const std::string& value);
    bool CompareTag(const std::string& tag) const;

    // Adding wakes and enables the component at once when the node is active in a live scene.
    Component* AddComponent(const TypeInfo* type);
    Component* GetComponent(const TypeInfo* type) const;
    // Passes over a component that is waiting to be destroyed.
    Component* GetOrAddComponent(const TypeInfo* type);
    std::vector<Ref<Component>> GetComponents(const TypeInfo* type) const;
    // Depth first, self first; "active" means the node, so disabled components are found.
    Component* GetComponentInChildren(const TypeInfo* type, bool includeInactive) const;
    std::vector<Ref<Component>> GetComponentsInChildren(const TypeInfo* type,
                                                        bool includeInactive) const;
    Component* GetComponentInParent(const TypeInfo* type) const;

    // A deep copy into the live scene: references within the tree are remapped, assets are
    // shared, and the name gets "(Clone)".
    static Node* Instantiate(Node* original);
    static Node* Instantiate(Node* original, Transform* parent);
    // The first live root-level or nested node of that name.
    static Node* Find(const std::string& name);

    QV_HIDDEN bool IsTemplate() const { return template_; }
    QV_HIDDEN static Ref<Node> MakeTemplate(const std::string& name);
    QV_HIDDEN const std::vector<Ref<Component>>& components() const { return components_; }
    QV_HIDDEN Component* AddComponent(Ref<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(Ref<Component>(new T)));
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.Get())) return t;
        return nullptr;
    }
    // The typed form of GetComponentsInChildren.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive) const {
        std::vector<T*> out;
        for (auto& c : GetComponentsInChildren(TypeOf<T>(), includeInactive))
            if (auto* t = dynamic_cast<T*>(c.Get())) out.push_back(t);
        return out;
    }
    // Passes over a component that is waiting to be destroyed, as the typed form does.
    template <class T>
    T* GetOrAddComponent() {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.Get()); t && !t->IsDestroying()) return t;
        return AddComponent<T>();
    }

protected:
    void OnDestroy() override;

private:
    friend class Transform;
    friend class World;
    friend class Component;
    void PropagateActive(bool wasActive);
    bool live() const { return !template_; }
    std::vector<Ref<Component>> components_;
    Ref<Transform> transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true, template_ = false;
};

}  // namespace Engine
