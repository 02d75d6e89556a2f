/*
 * Reads stored integers and replaces those outside the caller's range with the default.
 */
#include "TolvaData/SavedValue.h"

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace SavedValue {

int checked(const std::string& key, int value, int defaultValue, int least, int most) {
    // Both bounds are allowed. The default is returned unchecked, so callers must pass a usable
    // one.
    if (value >= least && value <= most)
        return value;
    eng::log("saved %s = %d is outside %d..%d; using %d", key.c_str(), value, least, most, defaultValue);
    return defaultValue;
}

int readInt(const std::string& key, int defaultValue, int least, int most) {
    return checked(key, eng::UserDefault::instance().getIntegerForKey(key, defaultValue), defaultValue, least,
                   most);
}

// A stored 2 with default 0 is logged and reads as false.
bool readBool(const std::string& key, int defaultValue) {
    return readInt(key, defaultValue, 0, 1) != 0;
}

} // namespace SavedValue
