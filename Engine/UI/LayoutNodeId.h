#pragma once

#include "Scene/Node.h"

#include <memory>
#include <string>

namespace engine::ui {

// Where a loaded node came from: the layout file and the node's id in it. Timelines bind their
// tracks through it, so they find the right node even where names repeat.
class LayoutNodeId {
public:
    virtual ~LayoutNodeId() = default;

    const std::string& getLayoutFile() const {
        static const std::string none;
        return _file ? *_file : none;
    }
    int getLayoutId() const { return _id; }
    void setLayoutNodeId(std::shared_ptr<const std::string> file, int id) {
        _file = std::move(file);
        _id = id;
    }

    // Null for nodes the loader did not make, or made without an id.
    static const LayoutNodeId* of(const Node* node) {
        const auto* identity = dynamic_cast<const LayoutNodeId*>(node);
        return identity && identity->_id != 0 ? identity : nullptr;
    }

private:
    std::shared_ptr<const std::string> _file;
    int _id = 0;
};

// A node of any kind as the loader makes it: the kind itself plus its layout identity. Clones of
// such widgets are plain widgets of the kind, without an identity.
template <typename Kind> class LayoutNode final : public Kind, public LayoutNodeId {
public:
    LayoutNode() = default;
};

} // namespace engine::ui
