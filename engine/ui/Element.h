#pragma once
// The base of everything the UI shows: a rectangle at a position in its parent panel (UI units,
// y down from the parent's top left), with a size, an alpha, a visibility and a sorting order
// that places it among its siblings (equal orders keep the order of adding). Touch listeners run
// in two phases: capture from the stage down to the element touched, then bubble back up.
// Disposing takes it out of its parent and marks it dead for every handle. Main thread.
#include <string>

#include "base/Callback.h"
#include "base/Maths.h"
#include "scene/Object.h"
#include "ui/Rect.h"

namespace UI {

class Element;
class Panel;
struct Context;

// One delivery of a touch, click or key.
class EventContext : public Engine::RefCounted {
public:
    std::string type;
    // The element whose listener runs, and the element touched.
    Engine::Ref<Element> sender, initiator;
    // Stage position of the touch in UI units, the finger, the key.
    Engine::Vector2 position;
    int touchId = 0;
    int keyCode = 0;
    void StopPropagation();
    // Keeps the touch's later events (moves, end) on the element that captured it.
    void CaptureTouch();
    QV_HIDDEN bool stopped = false, captured = false;
    // The element whose listener captured the touch (the sender then).
    QV_HIDDEN Engine::Ref<Element> capturedBy;
};

using EventCallback = Engine::Callback<void(EventContext*)>;
using EventList = Engine::Multicast<void(EventContext*)>;

class Element : public Engine::Object {
public:
    Element();
    ~Element() override;

    QV_PROPERTY std::string id() const;
    QV_PROPERTY float x() const;
    QV_PROPERTY void x(float value);
    QV_PROPERTY float y() const;
    QV_PROPERTY void y(float value);
    void SetPosition(float x, float y);
    QV_PROPERTY float width() const;
    QV_PROPERTY void width(float value);
    QV_PROPERTY float height() const;
    QV_PROPERTY void height(float value);
    virtual void SetSize(float width, float height);
    QV_PROPERTY float alpha() const;
    QV_PROPERTY void alpha(float value);
    QV_PROPERTY bool visible() const;
    QV_PROPERTY void visible(bool value);
    QV_PROPERTY bool touchable() const;
    QV_PROPERTY void touchable(bool value);
    QV_PROPERTY int sortingOrder() const;
    QV_PROPERTY void sortingOrder(int value);
    QV_PROPERTY Panel* parent() const;
    QV_PROPERTY bool isDisposed() const;
    // Free-form data a script hangs on the element.
    QV_PROPERTY std::string data() const;
    QV_PROPERTY void data(const std::string& value);

    // Stage positions of the element's local points and back.
    Engine::Vector2 LocalToGlobal(const Engine::Vector2& local) const;
    Engine::Vector2 GlobalToLocal(const Engine::Vector2& global) const;
    // World point of a local point as the UI camera sees it (x right, y up, z 0).
    Engine::Vector3 LocalToWorld(const Engine::Vector2& local) const;
    void RemoveFromParent();
    virtual void Dispose();

    EventList onClick{this};
    EventList onTouchBegin{this};
    EventList onTouchEnd{this};
    EventList onTouchBeginCapture{this};
    EventList onTouchEndCapture{this};

    // The order the element took in the last UI frame; writing it places what the element
    // draws itself (a model).
    QV_PROPERTY int renderingOrder() const;
    QV_PROPERTY virtual void renderingOrder(int value);

    // One UI frame: draws into the context, children after their parent.
    QV_HIDDEN virtual void Draw(Context& context);
    // The deepest touchable element under a stage point, or none.
    QV_HIDDEN virtual Element* HitTest(const Engine::Vector2& global);
    QV_HIDDEN void SetParentInternal(Panel* parent) { parent_ = parent; }
    QV_HIDDEN Rect GlobalRect() const;

protected:
    virtual void OnDispose() {}
    virtual void OnSizeChanged() {}
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, disposed_ = false;
    int sortingOrder_ = 0, renderingOrder_ = 0;
    Panel* parent_ = nullptr;
    std::string id_, data_;
};

}  // namespace UI
