#pragma once
// The stage: the UI's root, the touches and keys it receives and the frame that draws it. Each
// frame's input step turns the touches into touch-begin and touch-end events (capture from the
// stage down to the element touched, then bubble back up to the stage) and clicks, before
// scene input runs, so `isTouchOnUI` is known then; the render step lays the root out into
// batches drawn by the UI camera (the one given, else one of the stage's own) on layer "UI". The
// mouse is finger 0. Made on first use; Clear disposes what the root holds. Main thread.
#include "graphics/Camera.h"
#include "ui/Element.h"
#include "ui/Root.h"

namespace UI {

class Painter;

class Stage : public Engine::RefCounted {
public:
    QV_PROPERTY static Stage* instance();
    QV_PROPERTY Root* root() const;
    QV_PROPERTY Engine::Camera* camera() const;
    QV_PROPERTY void camera(Engine::Camera* value);
    // The root's size in UI units.
    QV_PROPERTY float width() const;
    QV_PROPERTY float height() const;
    QV_PROPERTY Element* focus() const;
    QV_PROPERTY void focus(Element* value);
    // Whether a touch down now began on an element of the UI.
    QV_PROPERTY bool isTouchOnUI() const;
    // The element under a touch that began this frame or is down, or none.
    QV_PROPERTY Element* touchTarget() const;
    // The number of batches the last UI frame drew.
    QV_PROPERTY int batchCount() const;

    EventList onTouchBegin{this};
    EventList onTouchBeginCapture{this};
    EventList onTouchEnd{this};
    EventList onTouchEndCapture{this};
    EventList onKeyDown{this};

    // A key press, delivered to the stage's key listeners in the next input step.
    void InjectKey(int keyCode);
    // Disposes every child of the root, drops the focus and the touches.
    void Clear();
    // Screen pixels (origin bottom left) to stage UI units and back.
    Engine::Vector2 ScreenToStage(const Engine::Vector2& screen) const;
    Engine::Vector2 StageToScreen(const Engine::Vector2& stage) const;

    // One UI frame's drawing, and the touches; run by the frame's hooks.
    QV_HIDDEN void Render();
    QV_HIDDEN void HandleInput();

private:
    Stage();
    ~Stage() override;
    void Deliver(Element* target, const char* type, bool capture, EventContext* e);
    Engine::Ref<Root> root_;
    Engine::Ref<Engine::Camera> camera_, own_;
    Engine::Ref<Element> focus_, lastTarget_;
    Painter* painter_;
    struct Finger {
        int id;
        Engine::Ref<Element> began;
        Engine::Ref<Element> captured;
    };
    std::vector<Finger> fingers_;
    std::vector<int> keys_;
    std::vector<Engine::Ref<Element>> chain_;
    Engine::Ref<EventContext> event_;
};

}  // namespace UI
