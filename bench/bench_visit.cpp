/*
 * Times a walk over a tree of 5000 nodes that works out world transforms without drawing. The tree
 * is built once; each iteration starts from the identity at the root, and visit() passes every
 * node's transform down to its children. The x offsets are summed into a sink so that the work
 * cannot be optimised away.
 */
#include "Scene/Director.h"
#include "Scene/Node.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int NODE_COUNT = 5000;

// A layout-like tree: 50 panels of 99 children each, with mixed z, scales and some rotations.
engine::Node* buildTree() {
    engine::Node* root = engine::Node::create();
    root->retain();
    // Starts at 1 to count the root, so the last panel is cut short: 49 full panels bring the
    // count to 4901, and the 50th gets only 98 leaves.
    int made = 1;
    for (int panelIndex = 0; made < NODE_COUNT; ++panelIndex) {
        engine::Node* panel = engine::Node::create();
        panel->setPosition(static_cast<float>(panelIndex * 7), 20);
        panel->setScale(1.1f, 0.9f);
        root->addChild(panel, panelIndex % 3 - 1);
        ++made;
        for (int i = 0; i < 99 && made < NODE_COUNT; ++i, ++made) {
            engine::Node* leaf = engine::Node::create();
            leaf->setContentSize({32, 32});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(static_cast<float>(i), static_cast<float>(i % 10));
            if (i % 4 == 0)
                leaf->setRotation(static_cast<float>(i));
            // z runs from -2 to 2, so a panel has children on both sides of its own turn.
            panel->addChild(leaf, i % 5 - 2);
        }
    }
    return root;
}

// The renderer's walk without the drawing: z-order and each node's world transform, parent to child.
void visit(const engine::Node* node, const engine::AffineTransform& parentToWorld, float& sink) {
    // Worked out before any child is visited, since children build on it.
    const engine::AffineTransform toWorld = parentToWorld * node->getNodeToParentTransform();
    node->visitChildrenAroundSelf([&](const engine::Node* child) { visit(child, toWorld, sink); },
                                  [&] { sink += toWorld.tx; });
}

void BM_VisitWorldTransforms(benchmark::State& state) {
    engine::Node* root = buildTree();
    float sink = 0;
    for (auto _ : state) {
        visit(root, engine::AffineTransform::identity(), sink);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * NODE_COUNT);
    // A rate inverted is seconds per node: 5,000,000 visits in 0.1 s give 20 ns.
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * NODE_COUNT,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    root->release();
    engine::Director::getInstance()->end();
}
BENCHMARK(BM_VisitWorldTransforms)->Unit(benchmark::kMicrosecond);

} // namespace
