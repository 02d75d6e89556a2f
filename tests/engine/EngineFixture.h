#pragma once
// A fresh director, scheduler, action manager and event dispatcher for every test, a running scene to
// put nodes in, and a frame counter that callbacks can read to say when they ran.

#include "engine/action/DelayTime.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

class EngineFixture : public ::testing::Test {
protected:
    // The engine has no window shape of its own: the tests give it a portrait one.
    static constexpr eng::Size kDesign{540, 960};

    void SetUp() override {
        eng::Director::instance().reset();
        eng::Clock::instance().reset();
        eng::Director::instance().setView(eng::View::create("engine test", kDesign));
        m_scene = eng::Scene::create();
        eng::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        m_scene.reset();
    }

    // Runs n frames of 1/60 s. While a frame runs, frame() is its number, counting from 1.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++m_frame;
            eng::Director::instance().mainLoop();
        }
    }
    int frame() const { return m_frame; }

    eng::Node* addNode(eng::Node* parent = nullptr, int z = 0) {
        eng::Ptr<eng::Node> n = eng::Node::create();
        (parent ? parent : m_scene.get())->addChild(n.get(), z);
        return n.get();
    }

    // A node held by nothing but the scene; "destroyed" turns true when it goes.
    eng::Node* addProbe(bool& destroyed);

    eng::Ptr<eng::Scene> m_scene;
    int m_frame = 0;
};

// A node that says when it is destroyed, to see that removed nodes live exactly as long as they should.
class ProbeNode : public eng::Node {
public:
    static eng::Ptr<ProbeNode> create(bool& destroyed) {
        return eng::Ptr<ProbeNode>(new ProbeNode(destroyed));
    }
    ~ProbeNode() override { m_destroyed = true; }

private:
    explicit ProbeNode(bool& destroyed) : m_destroyed(destroyed) { m_destroyed = false; }
    bool& m_destroyed;
};

inline eng::Node* EngineFixture::addProbe(bool& destroyed) {
    eng::Ptr<ProbeNode> probe = ProbeNode::create(destroyed);
    m_scene->addChild(probe.get());
    return probe.get();
}

// Collects log lines (assertion reports) for the life of the object.
class LogCapture {
public:
    LogCapture() : m_old(eng::setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { eng::setLogSink(std::move(m_old)); }
    std::vector<std::string> lines;

private:
    eng::LogSink m_old;
};

// Names parameterised cases after their "name" field.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    }
};

inline eng::Ptr<eng::FiniteTimeAction> wait(float seconds) {
    return eng::DelayTime::create(seconds);
}
