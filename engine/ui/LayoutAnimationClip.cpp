/*
 * Turns one JSON animation entry into key lists sorted by time, then reads a value out of such a
 * list and puts it on a widget. fromJson takes the name first, since its log lines use it, and
 * hands each track to parseTrack. All tracks raise the same lastKey, which becomes the duration
 * when the entry gives none. sample and apply keep no state: the caller picks a property's list,
 * skips it if empty, samples it and applies the result.
 */
#include "engine/ui/LayoutAnimationClip.h"

#include "engine/action/ActionMath.h"

#include "engine/base/Log.h"
#include "engine/ui/PropertyReader.h"
#include "engine/ui/Widget.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
constexpr float kMaxTime = 3600;
constexpr float kMaxValue = 1e6f;

using Clip = LayoutAnimationClip;

// lastKey is carried from track to track, and a key raises it even when it names no property. A
// track with a name and an empty key list is still returned.
std::optional<Clip::Track> parseTrack(const nlohmann::json& t, const std::string& at, float& lastKey) {
    PropertyReader track(t, at + " track");
    Clip::Track out;
    out.widget = track.string("widget");
    auto keys = t.is_object() ? t.find("keys") : t.end();
    if (out.widget.empty() || !t.is_object() || keys == t.end() || !keys->is_array()) {
        log("%s: a track needs a widget name and a list of keys; skipped", at.c_str());
        return std::nullopt;
    }
    for (const auto& k : *keys) {
        PropertyReader key(k, at + " widget \"" + out.widget + "\" key");
        if (!k.is_object()) {
            log("%s: not an object; skipped", key.where().c_str());
            continue;
        }
        const float time = key.number("time", 0, 0, kMaxTime);
        // The index is cast straight to Curve, so the names must stay in the order of that enum.
        const auto curve = static_cast<Clip::Curve>(key.choice("curve", {"linear", "ease", "stepped"}, 0));
        lastKey = std::max(lastKey, time);
        // One key object can feed several lists: {"time": 1, "x": 10, "y": 20} adds a key to X and
        // one to Y. A property that no key mentions keeps an empty list.
        for (std::size_t p = 0; p < Clip::kPropertyCount; ++p) {
            const char* name = Clip::kPropertyNames[p];
            if (!key.has(name))
                continue;
            // has() tests presence only, so a value of the wrong kind still makes a key, holding
            // the fallback: true here, 0 below.
            if (static_cast<Clip::Property>(p) == Clip::Property::Visible)
                out.keys[p].push_back({time, key.boolean(name, true) ? 1.0f : 0.0f, Clip::Curve::Stepped});
            else
                out.keys[p].push_back({time, key.number(name, 0, -kMaxValue, kMaxValue), curve});
        }
    }
    // Stable, so keys with equal times stay in file order; at that time sample() takes the last of
    // them, which makes an instant jump.
    for (auto& list : out.keys)
        std::stable_sort(list.begin(), list.end(),
                         [](const Clip::Key& a, const Clip::Key& b) { return a.time < b.time; });
    return out;
}
} // namespace

std::optional<LayoutAnimationClip> LayoutAnimationClip::fromJson(const nlohmann::json& entry,
                                                                 const std::string& where) {
    if (!entry.is_object()) {
        log("%s: an animation is not an object; skipped", where.c_str());
        return std::nullopt;
    }
    PropertyReader props(entry, where + " animation");
    LayoutAnimationClip clip;
    clip.name = props.string("name");
    if (clip.name.empty()) {
        log("%s: an animation has no name; skipped", where.c_str());
        return std::nullopt;
    }
    const std::string at = where + " animation \"" + clip.name + "\"";
    float lastKey = 0;
    // A bad "tracks" value costs only the tracks: the clip is still returned, with its name,
    // duration and loop.
    if (auto tracks = entry.find("tracks"); tracks != entry.end() && !tracks->is_array())
        log("%s: \"tracks\" is not a list", at.c_str());
    else if (tracks != entry.end())
        for (const auto& t : *tracks)
            if (auto track = parseTrack(t, at, lastKey))
                clip.tracks.push_back(std::move(*track));
    clip.duration = props.has("duration") ? props.number("duration", lastKey, 0, kMaxTime) : lastKey;
    clip.loop = props.boolean("loop", false);
    return clip;
}

float LayoutAnimationClip::sample(const std::vector<Key>& keys, float time) {
    // Finds the first key strictly later than time. With keys at 0, 1 and 2 and time 1, next is
    // the key at 2 and a the one at 1.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;
    const Key& a = *(next - 1);
    const Key& b = *next;
    if (a.curve == Curve::Stepped)
        return a.value;
    // Here a.time <= time < b.time, so the divisor is above zero. Linear from 10 at 1 s to 30 at 3
    // s: at 1.5 s u is 0.25 and the value 15.
    float u = (time - a.time) / (b.time - a.time);
    if (a.curve == Curve::Ease)
        u = tween::easeKey(u);
    return a.value + (b.value - a.value) * u;
}

void LayoutAnimationClip::apply(Widget& widget, Property property, float value) {
    switch (property) {
    case Property::X:
        widget.setPositionX(value);
        break;
    case Property::Y:
        widget.setPositionY(value);
        break;
    case Property::ScaleX:
        widget.setScaleX(value);
        break;
    case Property::ScaleY:
        widget.setScaleY(value);
        break;
    case Property::Rotation:
        widget.setRotation(value);
        break;
    case Property::Opacity:
        // Clamped before the cast because keys may reach kMaxValue, far beyond a uint8_t: 300
        // becomes 255, and 127.5 rounds to 128.
        widget.setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
        break;
    case Property::Visible:
        widget.setVisible(value >= 0.5f);
        break;
    }
}

} // namespace eng::ui
