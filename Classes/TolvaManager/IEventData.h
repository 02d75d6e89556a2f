#pragma once
// Base of every event payload. The event center owns the payloads of the events it accepts.

namespace marzenevents {

class IEventData {
public:
    virtual ~IEventData() = default;
    virtual bool ensure() const { return true; }
};

} // namespace marzenevents
