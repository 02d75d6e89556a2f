// The scene graph: world transforms with anchor, scale and rotation, child order by z then arrival,
// tags and names, removed nodes living to the end of the frame, and the running state on enter/exit.
#include "EngineFixture.h"

#include "engine/render/Renderer.h"

#include <memory>

using namespace eng;

namespace {

using NodeTree = EngineFixture;

// Compares each axis on its own with an absolute tolerance of 0.001, since rotations go through
// float sine and cosine and seldom land on exact values.
void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// One row of the transform table. `local` is measured from the lower-left corner of the node's
// content box, not from its anchor: with a centred anchor on a 20 x 10 box, local (10, 5) is the
// point that lands on `position`.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, world; // under a parent at (100, 200) scaled by 2
};

// The order is: subtract the anchor point, scale, rotate, add the position, then apply the parent.
// Third row: (20, 10) - (10, 5) = (10, 5), scaled to (30, 2.5), moved to (40, 2.5), and the parent
// gives (100 + 80, 200 + 5) = (180, 205). Fourth row: a clockwise quarter turn takes (10, 5) to
// (5, -10), moved to (15, -10), giving (130, 180). In the last row, rotating before scaling would
// give (100, 202) instead of (100, 204).
const TransformCase kTransforms[] = {
    {"plain", {10, 0}, {0, 0}, {20, 10}, 1, 1, 0, {0, 0}, {120, 200}},
    {"anchor at the centre", {10, 0}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {10, 5}, {120, 200}},
    {"scaled about the anchor", {10, 0}, {0.5f, 0.5f}, {20, 10}, 3, 0.5f, 0, {20, 10}, {180, 205}},
    {"rotation is clockwise", {10, 0}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, {20, 10}, {130, 180}},
    {"scale then rotate", {0, 0}, {0, 0}, {10, 10}, 2, 1, -90, {1, 0}, {100, 204}},
};

class NodeTransform : public NodeTree, public ::testing::WithParamInterface<TransformCase> {};

// Checks each row in both directions, so a mistake in the inverse shows even when the forward
// transform is right.
TEST_P(NodeTransform, LocalToWorldAndBack) {
    const TransformCase& c = GetParam();
    Node* parent = addNode();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* n = addNode(parent);
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    expectNear(n->convertToWorldSpace(c.local), c.world, "to world");
    expectNear(n->convertToNodeSpace(c.world), c.local, "back to the node");
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodeTransform, ::testing::ValuesIn(kTransforms), CaseName());

// The turned child under an unevenly scaled parent gives a skewed matrix, which cannot be undone
// by negating one angle and dividing by one scale. Only the round trip is checked, not the world
// values, and the last point lies outside the 40 x 8 box because conversion is not limited to the
// content.
TEST_F(NodeTree, RoundTripThroughSkewedAncestors) {
    Node* a = addNode();
    a->setPosition(37, -12);
    a->setRotation(30);
    a->setScale(1.5f, 0.75f);
    Node* b = addNode(a);
    b->setAnchorPoint({0.25f, 1});
    b->setContentSize({40, 8});
    b->setRotation(-71);
    b->setPosition(5, 9);
    for (Vec2 p : {Vec2{0, 0}, Vec2{40, 8}, Vec2{-13.5f, 102}})
        expectNear(b->convertToNodeSpace(b->convertToWorldSpace(p)), p, "round trip");
}

// The box includes the node's own scale and rotation. 100 x 50 at scale 2 is 200 x 100, and
// centred on (200, 300) it starts at (100, 250). These values are exact in floats, so the first
// check uses equality.
TEST_F(NodeTree, BoundingBoxIsInTheParentsSpace) {
    Node* n = addNode();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    n->setScale(2);
    EXPECT_EQ(n->getBoundingBox(), (Rect{100, 250, 200, 100}));
    // A quarter turn about the centre swaps the sides to 100 x 200, so the corner moves to (150,
    // 200). From here on the numbers pass through sine and cosine and need a tolerance.
    n->setRotation(90);
    const Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.minX(), 150, 1e-3);
    EXPECT_NEAR(r.minY(), 200, 1e-3);
    EXPECT_NEAR(r.size.width, 100, 1e-3);
    EXPECT_NEAR(r.size.height, 200, 1e-3);
}

std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& c : parent.getChildren())
        out.push_back(c->getName());
    return out;
}

// Within one z, the later arrival goes last. Setting a z counts as a new arrival: "c" was added
// before "d", yet once moved to -1 it stands after "d".
TEST_F(NodeTree, ChildrenSortByZThenArrival) {
    Node* p = addNode();
    for (auto [name, z] : {std::pair{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}})
        p->addChild(Node::create().get(), z, name);
    using V = std::vector<std::string>;
    EXPECT_EQ(names(*p), (V{"d", "b", "e", "a", "c"}));
    p->reorderChild(p->getChildByName("b"), 1);
    EXPECT_EQ(names(*p), (V{"d", "e", "a", "c", "b"})) << "a reordered child arrives again";
    p->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(names(*p), (V{"d", "c", "e", "a", "b"}));
    EXPECT_EQ(p->getChildByName("c")->getLocalZOrder(), -1);
}

// Z orders set in one go leave every parent's children as setting them one by one does: twin trees, one
// reordered each way. The lists move children within and across z groups, reorder one child twice,
// span two parents and include a node with no parent.
TEST_F(NodeTree, ZOrdersSetInOneGoOrderChildrenAsOneByOne) {
    using Changes = std::vector<std::pair<std::string, int>>;
    // The second list moves "a2" twice: its last change comes after that of "a4", so at z 1 the
    // order ends "a4", "a2". In the third, "b2" is set before "b1", both to -3, so "b2" goes first
    // although it was added later. List order, not the original order, settles ties.
    const Changes cases[] = {
        {{"a1", 0}, {"a3", 0}, {"a0", 0}},
        {{"a2", -1}, {"b1", 2}, {"a4", 1}, {"a2", 1}, {"b0", 0}},
        {{"a0", 5}, {"a1", -3}, {"b2", -3}, {"b1", -3}, {"a4", 0}, {"lone", 4}},
    };
    for (const Changes& c : cases) {
        std::vector<Ptr<Node>> lone;
        // Builds one twin: parent "a" with five children, "b" with three, and a parentless node
        // that `lone` keeps alive.
        const auto tree = [&] {
            Node* root = addNode();
            for (const auto& [parent, zs] : {std::pair{"a", std::vector{1, 0, 1, -1, 0}}, {"b", {0, 2, 0}}}) {
                Node* p = addNode(root);
                p->setName(parent);
                for (std::size_t i = 0; i < zs.size(); ++i)
                    p->addChild(Node::create().get(), zs[i], parent + std::to_string(i));
            }
            lone.push_back(Node::create());
            lone.back()->setName("lone");
            return root;
        };
        // The first letter of a child's name is its parent's name, so "a3" is looked up under "a".
        // "lone" means the newest tree's loose node, so the changes to the first tree must be made
        // before the second is built.
        const auto find = [&](Node* root, const std::string& name) -> Node* {
            if (name == "lone")
                return lone.back().get();
            return root->getChildByName(name.substr(0, 1))->getChildByName(name);
        };
        Node* oneByOne = tree();
        for (const auto& [name, z] : c)
            find(oneByOne, name)->setLocalZOrder(z);
        Node* inOneGo = tree();
        // Names are turned into pointers before the call, so the whole list goes in at once and in
        // the same order as the single calls.
        std::vector<std::pair<Node*, int>> changes;
        for (const auto& [name, z] : c)
            changes.emplace_back(find(inOneGo, name), z);
        Node::setLocalZOrders(changes);
        for (const char* parent : {"a", "b"}) {
            EXPECT_EQ(names(*inOneGo->getChildByName(parent)), names(*oneByOne->getChildByName(parent)));
            for (const Ptr<Node>& child : inOneGo->getChildByName(parent)->getChildren())
                EXPECT_EQ(child->getLocalZOrder(), find(oneByOne, child->getName())->getLocalZOrder());
        }
        // Index 0 belongs to the tree changed one by one, index 1 to the other. A node without a
        // parent has no child list to sort but must still take its new z.
        EXPECT_EQ(lone[0]->getLocalZOrder(), lone[1]->getLocalZOrder());
    }
}

// Records the order nodes are drawn in.
class DrawLog : public Node {
public:
    static Ptr<DrawLog> create(std::vector<std::string>& log) { return Ptr<DrawLog>(new DrawLog(log)); }
    // Draws nothing and only notes the name, so the log shows the traversal order whatever the
    // renderer does.
    void draw(Renderer&, const Affine&, float, Color3B) override { m_log.push_back(getName()); }

private:
    explicit DrawLog(std::vector<std::string>& log) : m_log(log) {}
    // Held by reference so that all nodes of a tree write to one list; the list must outlive every
    // draw that reaches them.
    std::vector<std::string>& m_log;
};

// Children below zero are drawn before their parent and the others after it. A z counts only among
// siblings: "under mid" at -5 comes just before "mid", not before "back" at -1. The hidden node
// leaves no entry.
TEST_F(NodeTree, DrawingFollowsChildOrderWithNegativeZBehindTheParent) {
    std::vector<std::string> log;
    auto root = DrawLog::create(log);
    root->setName("parent");
    for (auto [name, z] : {std::pair{"front", 2}, {"back", -1}, {"mid", 0}, {"hidden", 1}})
        root->addChild(DrawLog::create(log).get(), z, name);
    root->getChildByName("hidden")->setVisible(false);
    root->getChildByName("mid")->addChild(DrawLog::create(log).get(), -5, "under mid");
    m_scene->addChild(root.get());
    auto r = Renderer::createOffscreen(4, 4, {540, 960});
    ASSERT_TRUE(r);
    Director::instance().drawScene(*r);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "parent", "under mid", "mid", "front"}));
}

// A scene made after the view changes takes the new design size.
TEST_F(NodeTree, SceneCoversTheDesignSize) {
    EXPECT_EQ(Director::instance().getWinSize(), kDesign);
    EXPECT_EQ(m_scene->getContentSize(), kDesign);
    Director::instance().setView(View::create("wide", {960, 540}));
    EXPECT_EQ(Scene::create()->getContentSize(), (Size{960, 540}));
}

// The third argument of addChild is a tag when it is a number and a name when it is a string. Both
// nodes are held here, so their parents can still be read after the removal.
TEST_F(NodeTree, TagsAndNames) {
    Node* p = addNode();
    Ptr<Node> a = Node::create(), b = Node::create();
    p->addChild(a.get(), 0, 11);
    p->addChild(b.get(), 0, "bee");
    EXPECT_EQ(p->getChildByTag(11), a.get());
    EXPECT_EQ(p->getChildByName("bee"), b.get());
    EXPECT_EQ(p->getChildByTag(12), nullptr);
    EXPECT_EQ(p->getChildByName("wasp"), nullptr);
    p->removeChildByTag(11);
    EXPECT_EQ(p->getChildByTag(11), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), p);
}

// The refusal leaves the tree as it was and logs one line instead of ending the program.
TEST_F(NodeTree, AddingAChildThatHasAParentIsRefused) {
    LogCapture capture;
    Node* first = addNode();
    Node* second = addNode();
    Node* child = addNode(first);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(second->getChildren().empty());
    ASSERT_EQ(capture.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(capture.lines[0].rfind("Assert failed", 0), 0u);
}

// Removal takes effect at once, but destruction waits for the end of the frame, which is why the
// raw pointer may still be read before step() and not after it.
TEST_F(NodeTree, RemovedChildLivesUntilTheFrameEnds) {
    bool destroyed = false;
    Node* n = addProbe(destroyed);
    n->removeFromParent();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FALSE(n->isRunning());
    step();
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTree, RemovedChildStaysWhileSomethingHoldsIt) {
    bool destroyed = false;
    Ptr<ProbeNode> held = ProbeNode::create(destroyed);
    m_scene->addChild(held.get());
    m_scene->removeChild(held.get());
    step(3);
    EXPECT_FALSE(destroyed);
    m_scene->addChild(held.get());
    EXPECT_TRUE(held->isRunning()) << "a held node can go back in";
    m_scene->removeAllChildren();
    // The last outside reference goes after the node has left the tree. It still lives until the
    // frame ends, because the removal itself keeps it until then.
    held.reset();
    EXPECT_FALSE(destroyed);
    step();
    EXPECT_TRUE(destroyed);
}

// Counts its enter and exit calls.
class Lifecycle : public Node {
public:
    static Ptr<Lifecycle> create() { return Ptr<Lifecycle>(new Lifecycle); }
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0, exits = 0;
};

// Follows "late" through two rounds: it enters when added to a running parent, exits with the
// removed branch, enters with the branch again, and exits when the scene is replaced. Hence two of
// each. No step() is needed, so these changes take effect within the calls.
TEST_F(NodeTree, RunningFollowsTheRunningScene) {
    auto parent = Lifecycle::create();
    auto child = Lifecycle::create();
    parent->addChild(child.get());
    EXPECT_FALSE(child->isRunning()) << "a tree off the scene is not running";
    m_scene->addChild(parent.get());
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->enters, 1);
    auto late = Lifecycle::create();
    child->addChild(late.get());
    EXPECT_TRUE(late->isRunning()) << "added to a running parent";
    m_scene->removeChild(parent.get());
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(child->exits, 1);
    m_scene->addChild(parent.get());
    Director::instance().replaceScene(Scene::create());
    EXPECT_FALSE(late->isRunning()) << "the old scene left";
    EXPECT_EQ(late->enters, 2);
    EXPECT_EQ(late->exits, 2);
}

TEST_F(NodeTree, VisibleOnScreenNeedsEveryAncestorVisible) {
    Node* a = addNode();
    Node* b = addNode(a);
    EXPECT_TRUE(b->isVisibleOnScreen());
    a->setVisible(false);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleOnScreen());
    // The parent is shown again first, so that the last check can fail only because the node has
    // left the scene.
    a->setVisible(true);
    b->removeFromParent(false);
    EXPECT_FALSE(b->isVisibleOnScreen()) << "off the scene";
}

} // namespace
