#pragma once
// One named layout animation: per widget, keyed absolute values of x, y, scaleX, scaleY, rotation,
// opacity and visible. Between keys a value moves linearly, eased (in and out, 3t² - 2t³) or not at all
// (stepped), as the earlier key says; visible always steps. Before the first key of a value the first
// holds, after the last the last holds.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace eng::ui {

class Widget;

struct LayoutAnimationClip {
    enum class Curve { Linear, Ease, Stepped };
    enum class Property { X, Y, ScaleX, ScaleY, Rotation, Opacity, Visible };
    static constexpr std::size_t kPropertyCount = 7;
    static constexpr const char* kPropertyNames[kPropertyCount] = {"x",        "y",       "scaleX", "scaleY",
                                                                   "rotation", "opacity", "visible"};

    struct Key {
        float time = 0;
        float value = 0;
        Curve curve = Curve::Linear;
    };
    struct Track {
        std::string widget;
        std::array<std::vector<Key>, kPropertyCount> keys; // by property, sorted by time
    };

    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<Track> tracks;

    // From a layout's "animations" entry; bad parts are logged and left out, an entry without a name
    // gives nothing.
    static std::optional<LayoutAnimationClip> fromJson(const nlohmann::json& entry, const std::string& where);
    // The value of sorted, non-empty keys at a time.
    static float sample(const std::vector<Key>& keys, float time);
    static void apply(Widget& widget, Property property, float value);
};

} // namespace eng::ui
