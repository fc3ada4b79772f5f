/*
 * Describes a node and everything below it as JSON text. writeNode() writes one object per node
 * and calls itself for the children inside the open "children" array, so the nesting of the output
 * mirrors the tree. One writer is passed through the whole walk, and each object and array must be
 * closed in the function that opened it.
 */
#include "SceneTreeJson.h"

#include "engine/Label.h"
#include "engine/Node.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Applied to a reference, typeid gives the type the object really has, so a subclass of Node is
// reported under its own name.
std::string typeName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

void writePair(JsonWriter& writer, const char* key, float first, float second) {
    writer.Key(key);
    writer.StartArray();
    writer.Double(first);
    writer.Double(second);
    writer.EndArray();
}

// The node's content rectangle on the screen, turned so y grows downwards.
void writeScreenBox(JsonWriter& writer, const engine::Node& node, float frameHeight) {
    const engine::Size& size = node.getContentSize();
    const engine::Rect box =
        node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    writer.Key("box");
    writer.StartArray();
    writer.Double(box.origin.x);
    // World y grows upwards, so the top edge is origin plus height, measured down from the frame's
    // top. In a frame 700 high, a box at y 100 with height 50 gets 700 - 150 = 550.
    writer.Double(frameHeight - (box.origin.y + box.size.height));
    writer.Double(box.size.width);
    writer.Double(box.size.height);
    writer.EndArray();
}

void writeNode(JsonWriter& writer, const engine::Node& node, float frameHeight) {
    writer.StartObject();
    writer.Key("type");
    writer.String(typeName(node).c_str());
    writer.Key("tag");
    writer.Int(node.getTag());
    // The name is left out when empty, so readers must treat it as optional.
    if (!node.getName().empty()) {
        writer.Key("name");
        writer.String(node.getName().c_str());
    }
    writePair(writer, "position", node.getPositionX(), node.getPositionY());
    writePair(writer, "size", node.getContentSize().width, node.getContentSize().height);
    // "position" is the node's own value, while "box" has gone through the node-to-world
    // transform; the two can differ widely for a nested node.
    writeScreenBox(writer, node, frameHeight);
    writer.Key("rotation");
    writer.Double(node.getRotation());
    writer.Key("opacity");
    writer.Int(node.getOpacity());
    writer.Key("visible");
    writer.Bool(node.isVisible());
    // The cast also matches subclasses of Label; other nodes get no "text" member.
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        writer.Key("text");
        writer.String(label->getString().c_str());
    }
    writer.Key("children");
    writer.StartArray();
    // Children are written in the order the node keeps them; a node without children still gets an
    // empty array.
    for (const engine::Node* child : node.getChildren()) {
        writeNode(writer, *child, frameHeight);
    }
    writer.EndArray();
    writer.EndObject();
}

} // namespace

std::string sceneTreeJson(const engine::Node& root, float frameHeight) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    // Set before anything is written so that it covers every number. Further decimals are cut off,
    // not rounded: 12.3456 becomes 12.34.
    writer.SetMaxDecimalPlaces(2);
    writeNode(writer, root, frameHeight);
    return buffer.GetString();
}
