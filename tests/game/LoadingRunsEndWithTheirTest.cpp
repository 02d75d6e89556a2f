// A test whose last tap starts a loading run ends with that run going. Every test ends it here, so
// that tests sharing one process (a whole-suite run by hand, the shots tool) each start with none.
#include "TolvaManager/GameManager.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

class LoadingRunsEndWithTheirTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        GameManager::getInstance()->abandonLoading();
        eng::AutoreleasePool::instance().drain(); // the loading animation taken off, as a frame's end does
    }
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LoadingRunsEndWithTheirTest);
    return true;
}();

} // namespace
