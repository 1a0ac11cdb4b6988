/*
 * Holds the timeline's data and derives order and length from it. CreateClip fills a track,
 * GetClips gives the sorted list from which a director builds its graph, and duration tells the
 * director where the end is.
 */
#include "timeline/TimelineAsset.h"

#include <algorithm>

#include "base/Error.h"

namespace Engine {

double TimelineClip::end() const {
    return start + duration;
}

std::vector<Ref<TimelineClip>> TrackAsset::GetClips() const {
    std::vector<Ref<TimelineClip>> out;
    for (auto& c : clips)
        if (c) out.push_back(c);
    // Stable, so clips with the same start keep their order in the track.
    std::stable_sort(
        out.begin(), out.end(),
        [](const Ref<TimelineClip>& a, const Ref<TimelineClip>& b) { return a->start < b->start; });
    return out;
}

TimelineClip* TrackAsset::CreateClip(PlayableAsset* asset, double start, double duration) {
    if (!asset) throw ArgumentError("TrackAsset.CreateClip: the asset is null");
    Ref<TimelineClip> clip(new TimelineClip());
    clip->asset = Ref<PlayableAsset>(asset);
    clip->start = std::max(0.0, start);
    // A length of 0 or less falls back to the asset's own, and then to 1: passing 0 for a 2.5
    // second animation gives 2.5.
    double d = duration > 0 ? duration : asset->duration();
    clip->duration = d > 0 ? d : 1;
    clip->displayName = asset->name();
    clips.push_back(clip);
    return clip.Get();
}

double TimelineAsset::duration() const {
    double end = 0;
    // Muted tracks count as well, so a long muted track still delays the end although its clips
    // never run.
    for (auto& t : tracks)
        if (t)
            for (auto& c : t->clips)
                if (c) end = std::max(end, c->end());
    return end;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> out;
    for (auto& t : tracks)
        if (t) out.push_back({t->name(), t});
    return out;
}

}  // namespace Engine
