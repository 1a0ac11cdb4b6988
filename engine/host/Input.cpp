/*
 * Collects mouse, touch-screen and injected events in one queue and, once a frame, folds them into
 * the list of touches. InjectTouch and PollWindow append to the queue; Update ages the list, polls
 * the window and passes each event to Apply in order. All of it shares the one State behind S(),
 * whose first use also installs Update as the world's input hook. Nothing here takes a lock.
 */
#include "host/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "base/Error.h"
#include "scene/World.h"

namespace Engine {
namespace {

// One change to one finger, with our finger id and a position already in pixels from the bottom
// left.
struct Event {
    int finger;
    TouchPhase phase;
    Vector2 position;
};

struct State {
    std::vector<Touch> touches;
    std::vector<Event> queued;
    std::map<SDL_FingerID, int> sdlFingers;  // touch-screen finger -> our finger id
    bool installed = false;
};

State& S() {
    static State s;
    if (!s.installed) {
        // Set before AddHook, so that a call back into S() from there would not add a second hook.
        s.installed = true;
        World::Get().AddHook(World::Hook::Input, [] { Input::Update(); });
    }
    return s;
}

// SDL counts from the top left of the window.
Vector2 FromWindow(Uint32 windowId, float x, float y, bool normalised) {
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    // SDL gives finger positions as fractions of the window and mouse positions in pixels. In a
    // window 600 high, a finger at y 0.25 is at 150 from the top, so 450 from the bottom.
    if (normalised) {
        x *= float(w);
        y *= float(h);
    }
    return {x, float(h) - y};
}

// Returns the id already given to this SDL finger, or with `create` the lowest free one. -1 means
// an unknown finger, such as one still on the screen after ResetTouches.
int FingerFor(State& s, SDL_FingerID id, bool create) {
    auto it = s.sdlFingers.find(id);
    if (it != s.sdlFingers.end()) return it->second;
    if (!create) return -1;
    // Counting starts at 1 because 0 is the mouse. If 1 and 2 are down and 1 lifts, the next
    // finger gets 1 again.
    int next = 1;
    for (;; ++next) {
        bool used = false;
        for (auto& [k, v] : s.sdlFingers) used |= v == next;
        if (!used) break;
    }
    s.sdlFingers[id] = next;
    return next;
}

void PollWindow(State& s) {
    // Without a window there is nothing to poll; injected events still work.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events; dropping those keeps one touch from
                // counting twice.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                s.queued.push_back(
                    {0, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                     FromWindow(e.button.windowID, float(e.button.x), float(e.button.y), false)});
                break;
            case SDL_MOUSEMOTION:
                // Motion counts as a touch just while the left button is held.
                if (!(e.motion.state & SDL_BUTTON_LMASK) || e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                s.queued.push_back(
                    {0, TouchPhase::Moved,
                     FromWindow(e.motion.windowID, float(e.motion.x), float(e.motion.y), false)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int finger = FingerFor(s, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (finger < 0) break;
                auto phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
                s.queued.push_back(
                    {finger, phase,
                     FromWindow(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true)});
                // Frees the id for the next finger; the queued event already carries its own copy.
                if (e.type == SDL_FINGERUP) s.sdlFingers.erase(e.tfinger.fingerId);
                break;
            }
            default:
                break;
        }
    }
}

// Changes the list by one event. A press and release in the same step leave one entry in phase
// Ended, which the next Update removes.
void Apply(State& s, const Event& e) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.finger; });
    bool down = it != s.touches.end() && it->phase != TouchPhase::Ended &&
                it->phase != TouchPhase::Canceled;
    if (e.phase == TouchPhase::Began) {
        if (down) return;
        // The finger ended earlier in this step and is down again: its old entry goes, so an id is
        // never listed twice.
        if (it != s.touches.end()) s.touches.erase(it);
        s.touches.push_back({e.finger, e.position, {0, 0}, TouchPhase::Began});
        return;
    }
    if (!down) return;
    // Several moves in a frame add up: from x 10 to 13 to 18 gives a delta of 8.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    // A touch that began in this frame stays "began" while it moves; its end still shows.
    if (e.phase != TouchPhase::Moved || it->phase != TouchPhase::Began) it->phase = e.phase;
}

}  // namespace

int Input::touchCount() {
    return int(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= int(t.size()))
        throw ArgumentError("Input.GetTouch: no touch " + std::to_string(index));
    return t[size_t(index)];
}

void Input::InjectTouch(int fingerId, TouchPhase phase, const Vector2& position) {
    S().queued.push_back({fingerId, phase, position});
}

void Input::ResetTouches() {
    auto& s = S();
    s.touches.clear();
    s.queued.clear();
    // A finger still on the screen is ignored from here on until it goes down anew.
    s.sdlFingers.clear();
}

void Input::Update() {
    auto& s = S();
    // Ended touches go first, before new events are applied, so that each end stays visible until
    // the next step.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Must precede Apply, or it would wipe the phases and deltas of this frame.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Polled events join the queue behind those injected since the last frame.
    PollWindow(s);
    auto events = std::move(s.queued);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    s.queued.clear();
    for (auto& e : events) Apply(s, e);
}

}  // namespace Engine
