#pragma once

#include "Base/Log.h"
#include "Scene/Node.h"

#include <string>

// Name lookups in a form's loaded layout that tell the developer what is missing: a node that is
// not there, or not of the kind the form needs, is one log line naming the layout file and the node,
// and the lookup gives null (which every caller tests). A null root gives null silently: the layout
// loader has already named the file it could not read.
class LayoutNodes {
public:
    LayoutNodes() = default;
    LayoutNodes(engine::Node* root, std::string file) : _root(root), _file(std::move(file)) {}

    // Loads the layout file and adds its root to `parent` at local z `zOrder` (when it could be read).
    static LayoutNodes loadInto(engine::Node* parent, const std::string& file, int zOrder = 0);

    engine::Node* root() const { return _root; }
    const std::string& file() const { return _file; }
    explicit operator bool() const { return _root != nullptr; }

    // Depth first under the root, the root included.
    template <typename T = engine::Node> T* find(const std::string& name) const {
        return findIn<T>(_root, name);
    }
    // Depth first under `parent` (a node of this layout), `parent` included.
    template <typename T = engine::Node> T* findIn(engine::Node* parent, const std::string& name) const {
        if (!parent)
            return nullptr;
        engine::Node* node = parent->findNodeByName(name);
        T* typed = dynamic_cast<T*>(node);
        if (!typed)
            engine::log("%s: %s \"%s\"", _file.c_str(), node ? "wrong kind of node for" : "no node",
                        name.c_str());
        return typed;
    }

    // A direct child of `parent` (a node of this layout), logged the same way.
    template <typename T = engine::Node> T* child(engine::Node* parent, const std::string& name) const {
        if (!parent)
            return nullptr;
        engine::Node* node = parent->getChildByName(name);
        T* typed = dynamic_cast<T*>(node);
        if (!typed)
            engine::log("%s: %s \"%s\" under \"%s\"", _file.c_str(),
                        node ? "wrong kind of node for" : "no direct child", name.c_str(),
                        parent->getName().c_str());
        return typed;
    }

private:
    engine::Node* _root = nullptr;
    std::string _file;
};
