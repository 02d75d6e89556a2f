// Reading a skeleton's JSON into SkeletonData; every fault becomes an error text naming where it is.
#include "engine/anim/SkeletonData.h"

#include "engine/base/FileUtils.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

namespace {
// Bone and slot timelines have separate tables, so "color" under a bone is reported as unknown
// rather than applied to a bone index.
const std::map<std::string, TimelineKind> kBoneTimelines{
    {"translate", TimelineKind::Translate}, {"rotate", TimelineKind::Rotate}, {"scale", TimelineKind::Scale}};
const std::map<std::string, TimelineKind> kSlotTimelines{{"color", TimelineKind::Color},
                                                         {"region", TimelineKind::Region}};
} // namespace

// Fills a SkeletonData in a fixed order: bones, then slots, then animations, because each later
// part refers to earlier ones by name. The first fault ends the reading: fail() stores the text
// and the false travels up through every caller. The data may be partly filled by then, which is
// why parse() returns null instead of it.
class SkeletonReader {
public:
    SkeletonReader(SkeletonData& data, const std::string& file, Atlas* atlas, float scale)
        : m_data(data), m_file(file), m_atlas(atlas), m_scale(scale) {}

    bool read(const json& root);
    const std::string& error() const { return m_error; }

private:
    // The result is always false, so a caller can record the fault and give up in one return
    // statement.
    bool fail(const std::string& where, const std::string& why) {
        m_error = "skeleton \"" + m_file + "\": " + where + ": " + why;
        return false;
    }
    bool number(const json& object, const char* key, float fallback, float& out, const std::string& where);
    bool color(const json& object, const char* key, float out[4], const std::string& where);
    bool region(const json& object, const char* key, int& out, const std::string& where);
    bool readBones(const json& bones);
    bool readSlots(const json& slots);
    bool readAnimation(const std::string& name, const json& animation);
    bool readKeys(const json& keys, TimelineKind kind, int target, const std::string& where,
                  std::vector<Timeline>& out, float& lastTime);

    SkeletonData& m_data;
    std::string m_file;
    Atlas* m_atlas;
    float m_scale;
    std::string m_error;
};

// An absent or null key yields the fallback and counts as success. A value of the wrong type or
// out of range fails and leaves out unwritten.
bool SkeletonReader::number(const json& object, const char* key, float fallback, float& out,
                            const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        out = fallback;
        return true;
    }
    if (!it->is_number())
        return fail(where, std::string("\"") + key + "\" is not a number");
    const double v = it->get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined;
    // 1e39, for example, is refused here.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return fail(where, std::string("\"") + key + "\" is out of range");
    out = static_cast<float>(v);
    return true;
}

// A missing key succeeds and leaves out as the caller had it, so a slot without a colour keeps
// SlotPose's opaque white. Null is not accepted here, unlike in number(): it becomes an empty
// string, which passes the digit test but fails the length test.
bool SkeletonReader::color(const json& object, const char* key, float out[4], const std::string& where) {
    auto it = object.find(key);
    if (it == object.end())
        return true;
    const std::string hex = it->is_string() ? it->get<std::string>() : std::string();
    const bool digits = hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if ((hex.size() != 8 && hex.size() != 6) || !digits)
        return fail(where, std::string("\"") + key + "\" is not an \"rrggbbaa\" colour");
    // Each pair of hex digits becomes a value over 255, and with six digits the missing fourth
    // pair means alpha 1. "ff8000" gives 1, 128/255 (about 0.502), 0 and 1. The digit test above
    // ensures that std::stoi() gets only hex digits and cannot throw.
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = i * 2 < hex.size() ? std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f : 1.0f;
    return true;
}

// Absent and null both give -1, the index that draws nothing, while a name the atlas lacks is an
// error. The atlas pointer is used untested because read() refuses a null one before any slot or
// key is read.
bool SkeletonReader::region(const json& object, const char* key, int& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        out = -1;
        return true;
    }
    if (!it->is_string())
        return fail(where, std::string("\"") + key + "\" is not a region name or null");
    out = m_atlas->findRegion(it->get<std::string>());
    if (out < 0)
        return fail(where, "region \"" + it->get<std::string>() + "\" is not in the atlas");
    return true;
}

// A bone is appended only once it has been read in full, and a parent must be found among those
// already there. Parents therefore have smaller indexes than their children, which rules out
// cycles and is the order SkeletonPose::updateWorld() relies on.
bool SkeletonReader::readBones(const json& bones) {
    if (!bones.is_array() || bones.empty())
        return fail("bones", "expected a non-empty array");
    for (const json& b : bones) {
        const std::string where = "bone " + std::to_string(m_data.m_bones.size());
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            return fail(where, "expected an object with a \"name\"");
        BoneData bone;
        bone.name = b["name"].get<std::string>();
        if (m_data.findBone(bone.name) >= 0)
            return fail(where, "bone \"" + bone.name + "\" listed twice");
        if (auto p = b.find("parent"); p != b.end() && !p->is_null()) {
            // A parent that is not a string is turned into -1 and refused like an unknown name.
            // Only an absent or null parent skips this check.
            bone.parent = p->is_string() ? m_data.findBone(p->get<std::string>()) : -1;
            if (bone.parent < 0)
                return fail(where, "parent is not an earlier bone");
        }
        BonePose& s = bone.setup;
        if (!number(b, "x", 0, s.x, where) || !number(b, "y", 0, s.y, where) ||
            !number(b, "rotation", 0, s.rotation, where) || !number(b, "scaleX", 1, s.scaleX, where) ||
            !number(b, "scaleY", 1, s.scaleY, where))
            return false;
        // Only positions are lengths, so only they take the scale; angles and scale factors stay
        // as written. With a scale of 0.5, a bone at x 40 is stored at x 20.
        s.x *= m_scale;
        s.y *= m_scale;
        m_data.m_bones.push_back(std::move(bone));
    }
    return true;
}

// Must run after readBones(), since every slot has to name an existing bone. An empty array is
// accepted. The order in the file becomes the slot index that timelines and SkeletonPose::slots
// use.
bool SkeletonReader::readSlots(const json& slots) {
    if (!slots.is_array())
        return fail("slots", "expected an array");
    for (const json& s : slots) {
        const std::string where = "slot " + std::to_string(m_data.m_slots.size());
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return fail(where, "expected an object with a \"name\"");
        SlotData slot;
        slot.name = s["name"].get<std::string>();
        if (m_data.findSlot(slot.name) >= 0)
            return fail(where, "slot \"" + slot.name + "\" listed twice");
        // A missing or non-string "bone" becomes -1, so it ends in the same error as an unknown
        // name.
        slot.bone =
            s.contains("bone") && s["bone"].is_string() ? m_data.findBone(s["bone"].get<std::string>()) : -1;
        if (slot.bone < 0)
            return fail(where, "\"bone\" names no bone");
        // No initial values are needed: number() either writes its output or fails, and a failure
        // returns before any of these is used.
        float x, y, rotation, scaleX, scaleY;
        if (!number(s, "x", 0, x, where) || !number(s, "y", 0, y, where) ||
            !number(s, "rotation", 0, rotation, where) || !number(s, "scaleX", 1, scaleX, where) ||
            !number(s, "scaleY", 1, scaleY, where) || !color(s, "color", slot.setup.color, where) ||
            !region(s, "region", slot.setup.region, where))
            return false;
        // The offset can be turned into a matrix once, here, because slot timelines change only
        // colour and region. The position is scaled first, to match the bones.
        slot.offset = BonePose{x * m_scale, y * m_scale, rotation, scaleX, scaleY}.local();
        std::string blend = "normal";
        // An absent "blend" stays normal, but one that is not a string becomes empty and is
        // refused below.
        if (auto b = s.find("blend"); b != s.end())
            blend = b->is_string() ? b->get<std::string>() : std::string();
        if (blend != "normal" && blend != "additive")
            return fail(where, "\"blend\" is neither \"normal\" nor \"additive\"");
        slot.blend = blend == "additive" ? BlendMode::Additive : BlendMode::Normal;
        m_data.m_slots.push_back(std::move(slot));
    }
    return true;
}

// Appends one timeline to out, with its keys in file order, and raises lastTime to the latest key
// time. Whether target is a bone or a slot index depends on kind, so the caller must pass a
// matching pair.
bool SkeletonReader::readKeys(const json& keys, TimelineKind kind, int target, const std::string& where,
                              std::vector<Timeline>& out, float& lastTime) {
    if (!keys.is_array())
        return fail(where, "expected an array of keys");
    Timeline t{kind, target, {}};
    for (const json& k : keys) {
        const std::string at = where + " key " + std::to_string(t.keys.size());
        if (!k.is_object())
            return fail(at, "expected an object");
        Keyframe key;
        if (!number(k, "time", 0, key.time, at))
            return false;
        if (key.time < 0)
            return fail(at, "negative time");
        // lastTime is shared by all timelines and events of one animation, and serves as its
        // default duration. Keys ending at 0.8 and 1.2 with an event at 1.5 give 1.5.
        lastTime = std::max(lastTime, key.time);
        bool ok = true;
        // Omitted numbers fall back to the value that changes nothing: 0 for a translation or
        // angle, 1 for a scale. Colour and region have no such value, so those keys must be
        // present.
        switch (kind) {
        case TimelineKind::Translate:
            ok = number(k, "x", 0, key.value[0], at) && number(k, "y", 0, key.value[1], at);
            key.value[0] *= m_scale;
            key.value[1] *= m_scale;
            break;
        case TimelineKind::Rotate:
            ok = number(k, "angle", 0, key.value[0], at);
            break;
        case TimelineKind::Scale:
            ok = number(k, "x", 1, key.value[0], at) && number(k, "y", 1, key.value[1], at);
            break;
        case TimelineKind::Color:
            // color() treats a missing key as success, so the absence has to be caught here.
            if (!k.contains("color"))
                return fail(at, "no \"color\"");
            ok = color(k, "color", key.value, at);
            break;
        case TimelineKind::Region: {
            int index = -1;
            if (!k.contains("name"))
                return fail(at, "no \"name\"");
            ok = region(k, "name", index, at);
            // Key values are floats, so the index is stored as one; floats hold whole numbers
            // exactly up to 16777216. An explicit null name is stored as -1 and hides the slot
            // from this key on.
            key.value[0] = static_cast<float>(index);
            break;
        }
        }
        if (!ok)
            return false;
        // Without "curve", or with "linear", the key keeps the curve that Keyframe starts with. A
        // value that is not a string becomes empty and is refused.
        if (auto c = k.find("curve"); c != k.end()) {
            const std::string curve = c->is_string() ? c->get<std::string>() : std::string();
            if (curve == "stepped")
                key.curve = CurveType::Stepped;
            else if (curve == "ease")
                key.curve = CurveType::Ease;
            else if (curve != "linear")
                return fail(at, "\"curve\" is not \"linear\", \"stepped\" or \"ease\"");
        }
        t.keys.push_back(key);
    }
    // An empty key array is valid but adds nothing, so every timeline in out has at least one key.
    if (!t.keys.empty())
        out.push_back(std::move(t));
    return true;
}

// Gathers timelines and events in locals and stores them only at the end, so an animation that
// fails adds nothing to m_animations. Bone and slot names are resolved to indexes here, which
// needs both lists to be complete.
bool SkeletonReader::readAnimation(const std::string& name, const json& a) {
    const std::string where = "animation \"" + name + "\"";
    if (!a.is_object())
        return fail(where, "expected an object");
    std::vector<Timeline> timelines;
    std::vector<AnimationEvent> events;
    float lastTime = 0;
    if (auto bones = a.find("bones"); bones != a.end()) {
        if (!bones->is_object())
            return fail(where, "\"bones\" is not an object");
        for (const auto& [boneName, lines] : bones->items()) {
            const int bone = m_data.findBone(boneName);
            const std::string at = where + " bone \"" + boneName + "\"";
            if (bone < 0)
                return fail(at, "no such bone");
            if (!lines.is_object())
                return fail(at, "expected an object of timelines");
            for (const auto& [kind, keys] : lines.items()) {
                auto k = kBoneTimelines.find(kind);
                if (k == kBoneTimelines.end())
                    return fail(at, "unknown timeline \"" + kind + "\"");
                if (!readKeys(keys, k->second, bone, at + " " + kind, timelines, lastTime))
                    return false;
            }
        }
    }
    if (auto slots = a.find("slots"); slots != a.end()) {
        if (!slots->is_object())
            return fail(where, "\"slots\" is not an object");
        for (const auto& [slotName, lines] : slots->items()) {
            const int slot = m_data.findSlot(slotName);
            const std::string at = where + " slot \"" + slotName + "\"";
            if (slot < 0)
                return fail(at, "no such slot");
            if (!lines.is_object())
                return fail(at, "expected an object of timelines");
            for (const auto& [kind, keys] : lines.items()) {
                auto k = kSlotTimelines.find(kind);
                if (k == kSlotTimelines.end())
                    return fail(at, "unknown timeline \"" + kind + "\"");
                if (!readKeys(keys, k->second, slot, at + " " + kind, timelines, lastTime))
                    return false;
            }
        }
    }
    if (auto list = a.find("events"); list != a.end()) {
        if (!list->is_array())
            return fail(where, "\"events\" is not an array");
        for (const json& e : *list) {
            const std::string at = where + " event " + std::to_string(events.size());
            AnimationEvent ev;
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                return fail(at, "expected an object with a \"name\"");
            if (!number(e, "time", 0, ev.time, at))
                return false;
            if (ev.time < 0)
                return fail(at, "negative time");
            ev.name = e["name"].get<std::string>();
            // Events count towards the default duration as well, so one placed after the last key
            // still falls within the animation.
            lastTime = std::max(lastTime, ev.time);
            events.push_back(std::move(ev));
        }
    }
    // A given duration wins, even one shorter than the last key. An absent or null one becomes
    // lastTime, which is 0 for an animation without keys or events.
    float duration = 0;
    if (!number(a, "duration", lastTime, duration, where))
        return false;
    if (duration < 0)
        return fail(where, "negative duration");
    // The first name is the map key and the second goes to the Animation constructor.
    // try_emplace() would keep an existing entry, but a parsed JSON object holds each key once, so
    // names do not clash.
    m_data.m_animations.try_emplace(name, name, duration, std::move(timelines), std::move(events),
                                    m_data.m_bones.size());
    return true;
}

// Atlas and scale are checked before anything is read, because the later steps use both without
// testing them.
bool SkeletonReader::read(const json& root) {
    if (!root.is_object())
        return fail("top level", "expected an object");
    if (!m_atlas)
        return fail("top level", "no atlas to take regions from");
    // A scale of zero would collapse all positions into one point, and a negative one would mirror
    // them.
    if (!std::isfinite(m_scale) || m_scale <= 0)
        return fail("top level", "scale must be a positive number");
    if (auto size = root.find("size"); size != root.end()) {
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number())
            return fail("size", "expected [width, height]");
        const double w = (*size)[0].get<double>(), h = (*size)[1].get<double>();
        // Written as a negated "all in range", so that a NaN, for which every comparison is false,
        // would be refused too.
        if (!(w >= 0 && h >= 0 && w <= FLT_MAX && h <= FLT_MAX))
            return fail("size", "out of range");
        m_data.m_size = {static_cast<float>(w) * m_scale, static_cast<float>(h) * m_scale};
    }
    // Missing "bones" becomes a null value, which readBones() refuses, whereas missing "slots"
    // becomes an empty array, which readSlots() accepts. The || stops at the first failure, so
    // slots are never matched against an incomplete bone list.
    if (!readBones(root.contains("bones") ? root["bones"] : json()) ||
        !readSlots(root.contains("slots") ? root["slots"] : json::array()))
        return false;
    if (auto animations = root.find("animations"); animations != root.end()) {
        if (!animations->is_object())
            return fail("animations", "expected an object");
        for (const auto& [name, a] : animations->items())
            if (!readAnimation(name, a))
                return false;
    }
    return true;
}

// Returns null with *error set on failure, and leaves *error untouched on success. A caller may
// pass no error pointer: the text then goes to a local string, so the code below can write without
// testing.
Ptr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& nameForErrors, Atlas* atlas,
                                      float scale, std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        *error = "skeleton \"" + nameForErrors + "\": not JSON: " + e.what();
        return nullptr;
    }
    Ptr<SkeletonData> data(new SkeletonData);
    data->m_atlas = atlas;
    data->m_scale = scale;
    SkeletonReader reader(*data, nameForErrors, atlas, scale);
    if (!reader.read(root)) {
        *error = reader.error();
        return nullptr;
    }
    return data;
}

// Only fetches the text and leaves the rest to parse(), with the path serving as the name in error
// texts.
Ptr<SkeletonData> SkeletonData::read(const std::string& skeletonFile, Atlas* atlas, float scale,
                                     std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    auto text = FileUtils::instance().readText(skeletonFile);
    if (!text) {
        *error = "cannot read skeleton \"" + skeletonFile + "\"";
        return nullptr;
    }
    return parse(*text, skeletonFile, atlas, scale, error);
}

} // namespace eng
