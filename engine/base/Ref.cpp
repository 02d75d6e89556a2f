#include "engine/base/Ref.h"

namespace eng {

void Ref::release() {
    if (--m_refs <= 0)
        delete this;
}

void Ref::autorelease() {
    retain();
    AutoreleasePool::instance().add(this);
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others; keep going until empty.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* r : batch)
            r->release();
    }
}

} // namespace eng
