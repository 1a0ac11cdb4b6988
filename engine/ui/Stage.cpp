/*
 * Runs the UI's two steps of a frame, from hooks installed when the single stage is first asked
 * for. HandleInput hit-tests new touches, keeps a Finger record from press to release, and passes
 * the element found to Deliver, which walks its ancestors; it then hands queued keys to the
 * stage's own listeners. Render fits the root to the screen, sets up the camera and lets the root
 * draw into the painter. Deliveries share one EventContext and one chain_, so their fields are set
 * afresh for each touch or phase. Listeners may call Clear at any point, and the order of steps in
 * HandleInput allows for that.
 */
#include "ui/Stage.h"

#include "host/Input.h"
#include "scene/Application.h"
#include "scene/Layers.h"
#include "scene/Node.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Context.h"
#include "ui/Painter.h"

namespace UI {
namespace {

constexpr float kCameraDistance = 1000;

// Counts the element itself as below, so IsBelow(e, e) is true for a non-null e.
bool IsBelow(Element* e, Element* ancestor) {
    for (Element* p = e; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

Stage* Stage::instance() {
    static Stage* s = [] {
        auto* stage = new Stage();
        stage->AddRef();  // lives for the process
        auto& world = Engine::World::Get();
        // Touches after the input step and before any update, so scene input sees
        // isTouchOnUI; drawing before the cameras render.
        world.AddHook(
            Engine::World::Hook::Input, [stage] { stage->HandleInput(); }, 10);
        world.AddHook(
            Engine::World::Hook::Render, [stage] { stage->Render(); }, -20);
        return stage;
    }();
    return s;
}

Stage::Stage() : root_(new Root()), painter_(new Painter()), event_(new EventContext()) {}
Stage::~Stage() {
    delete painter_;
}

Root* Stage::root() const {
    // Sized to the screen from the first use on, not only from the first UI frame.
    root_->Fit(Engine::Application::screenWidth(), Engine::Application::screenHeight());
    return root_.Raw();
}
// A camera that was set comes first; otherwise the stage's own, which does not exist until a
// Render has needed it.
Engine::Camera* Stage::camera() const {
    if (camera_) return camera_.Raw();
    return own_.Get();
}
void Stage::camera(Engine::Camera* value) {
    camera_ = value;
}
float Stage::width() const {
    return root_->width();
}
float Stage::height() const {
    return root_->height();
}
Element* Stage::focus() const {
    return focus_.Get();
}
void Stage::focus(Element* value) {
    focus_ = value;
}
bool Stage::isTouchOnUI() const {
    for (auto& f : fingers_)
        if (f.began) return true;
    return false;
}
Element* Stage::touchTarget() const {
    return lastTarget_.Get();
}
int Stage::batchCount() const {
    return painter_->batchCount();
}

void Stage::InjectKey(int keyCode) {
    keys_.push_back(keyCode);
}

void Stage::Clear() {
    while (root_->numChildren() > 0) {
        // Holds the child across both calls, since leaving the root may drop its last other
        // reference.
        Engine::Ref<Element> last(root_->GetChildAt(root_->numChildren() - 1));
        last->Dispose();
        root_->RemoveChild(last.Raw());
    }
    for (auto& f : fingers_) f.began = f.captured = nullptr;
    fingers_.clear();
    focus_ = lastTarget_ = nullptr;
    keys_.clear();
}

// Flips y and divides by the content scale. With a screen 720 high and a scale of 2, (100, 700)
// becomes (50, 10), and StageToScreen takes it back to (100, 700).
Engine::Vector2 Stage::ScreenToStage(const Engine::Vector2& screen) const {
    const float sh = float(std::max(1, Engine::Application::screenHeight()));
    const float s = root_->contentScaleFactor();
    return {screen.x / s, (sh - screen.y) / s};
}

Engine::Vector2 Stage::StageToScreen(const Engine::Vector2& stage) const {
    const float sh = float(std::max(1, Engine::Application::screenHeight()));
    const float s = root_->contentScaleFactor();
    return {stage.x * s, sh - stage.y * s};
}

// Runs one phase of a touch event, so a full event takes two calls, capture first. The path is
// copied into chain_ as references before any listener runs, so listeners that move or remove
// elements neither change the route nor free an element on it. A null target leaves the path empty
// and only the stage's own listeners run. As stopped is reset here, stopping the capture phase
// does not hold back the bubble phase.
void Stage::Deliver(Element* target, const char* type, bool capture, EventContext* e) {
    chain_.clear();
    for (Element* p = target; p; p = p->parent()) chain_.emplace_back(p);
    e->type = type;
    e->stopped = false;
    e->initiator = target;
    const bool begin = type[5] == 'B';  // "touchBegin" / "touchEnd"
    auto listOf = [&](Element* el, bool cap) -> EventList& {
        if (begin) return cap ? el->onTouchBeginCapture : el->onTouchBegin;
        return cap ? el->onTouchEndCapture : el->onTouchEnd;
    };
    if (capture) {
        e->sender = nullptr;
        (begin ? onTouchBeginCapture : onTouchEndCapture).Invoke(e);
        for (size_t i = chain_.size(); i-- > 0 && !e->stopped;) {
            e->sender = chain_[i];
            listOf(chain_[i].Raw(), true).Invoke(e);
        }
        return;
    }
    for (size_t i = 0; i < chain_.size() && !e->stopped; ++i) {
        e->sender = chain_[i];
        listOf(chain_[i].Raw(), false).Invoke(e);
    }
    e->sender = nullptr;
    if (!e->stopped) (begin ? onTouchBegin : onTouchEnd).Invoke(e);
}

void Stage::HandleInput() {
    Engine::Ref<EventContext> e = event_;
    for (int i = 0; i < Engine::Input::touchCount(); ++i) {
        const Engine::Touch t = Engine::Input::GetTouch(i);
        const Engine::Vector2 at = ScreenToStage(t.position);
        e->position = at;
        e->touchId = t.fingerId;
        // Cleared for each touch, because the event is shared and one finger's capture must not
        // pass to the next.
        e->captured = false;
        e->capturedBy = nullptr;
        auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == t.fingerId; });
        // A press and release within one frame arrive as an ending touch never seen down: it
        // begins here first.
        const bool tap = finger == fingers_.end() && (t.phase == Engine::TouchPhase::Ended ||
                                                      t.phase == Engine::TouchPhase::Canceled);
        if (t.phase == Engine::TouchPhase::Began || tap) {
            Element* hit = root_->HitTest(at);
            // The bare root counts as no UI, so a touch on empty space leaves isTouchOnUI false.
            if (hit == root_.Raw()) hit = nullptr;
            lastTarget_ = hit;
            if (finger == fingers_.end())
                finger = fingers_.insert(fingers_.end(), Finger{t.fingerId, nullptr, nullptr});
            // Recorded even when nothing was hit; without a record, the finger's end would look
            // like a tap and begin again.
            finger->began = hit;
            finger->captured = nullptr;
            if (auto* b = dynamic_cast<Button*>(hit)) b->down(true);
            Deliver(hit, "touchBegin", true, e.Raw());
            Deliver(hit, "touchBegin", false, e.Raw());
            // A listener may have cleared the stage meanwhile.
            finger = std::find_if(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& f) { return f.id == t.fingerId; });
            // A capture asked for by a begin listener sends this finger's end to the capturing
            // element, wherever it is lifted.
            if (finger != fingers_.end() && e->captured && e->capturedBy)
                finger->captured = e->capturedBy;
        }
        if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) {
            if (finger == fingers_.end()) continue;
            Element* target = finger->captured ? finger->captured.Get() : root_->HitTest(at);
            if (target == root_.Raw()) target = nullptr;
            // Copied out because the record is erased before the end listeners run. They already
            // see the finger as up, and no iterator is left for a Clear to invalidate.
            Engine::Ref<Element> began = finger->began;
            if (auto* b = dynamic_cast<Button*>(began.Get())) b->down(false);
            fingers_.erase(finger);
            Deliver(target, "touchEnd", true, e.Raw());
            Deliver(target, "touchEnd", false, e.Raw());
            // A click needs a real end, not a cancel, on the pressed element or something inside
            // it. Pressing a button and lifting over its label clicks; lifting over its parent
            // does not. chain_ still holds the target from the Deliver just above.
            if (t.phase == Engine::TouchPhase::Ended && began && began->IsAlive() && target &&
                IsBelow(target, began.Raw())) {
                e->type = "click";
                e->stopped = false;
                e->initiator = target;
                for (Element* p = target; p && !e->stopped; p = p->parent()) {
                    e->sender = p;
                    Engine::Ref<Element> keep(p);
                    p->onClick.Invoke(e.Raw());
                }
            }
        }
    }
    if (!keys_.empty()) {
        // Taken out of keys_ first, so a listener that calls InjectKey queues for the next step
        // and does not disturb this loop.
        std::vector<int> keys;
        keys.swap(keys_);
        for (int k : keys) {
            e->type = "keyDown";
            e->keyCode = k;
            e->stopped = false;
            e->sender = nullptr;
            e->initiator = focus_;
            onKeyDown.Invoke(e.Raw());
        }
    }
    e->sender = e->initiator = nullptr;
}

void Stage::Render() {
    const int sw = Engine::Application::screenWidth(), sh = Engine::Application::screenHeight();
    root_->Fit(sw, sh);
    Engine::Camera* cam = camera();
    if (!cam || !cam->IsAlive()) {
        auto* node = new Engine::Node("UICamera");
        own_ = node->AddComponent<Engine::Camera>();
        own_->clearFlags(Engine::CameraClearFlags::Depth);
        const int layer = Engine::Layers::NameToLayer("UI");
        // A project without the layer gets an empty mask, so this camera draws nothing; layer 5
        // would give 32.
        own_->cullingMask(layer < 0 ? 0 : 1 << layer);
        own_->sortByOrderFirst(true);
        cam = own_.Raw();
    }
    // Stage y runs down while world y runs up, so the root covers x from 0 to its width and y from
    // 0 to minus its height. A root of 1000 by 600 gives a half-height of 300 and a camera at
    // (500, -300, -1000), which centres it exactly.
    cam->orthographic(true);
    cam->orthographicSize(root_->height() / 2);
    cam->nearClipPlane(0.3f);
    cam->farClipPlane(kCameraDistance * 2);
    cam->node()->transform()->position(
        {root_->width() / 2, -root_->height() / 2, -kCameraDistance});
    Context context;
    painter_->Begin(context);
    root_->Draw(context);
    painter_->End();
}

}  // namespace UI
