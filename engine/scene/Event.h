#pragma once

namespace engine {

class Node;

// Handed to listener callbacks with each touch or key: the node the listener is bound
// to (null for a listener with a fixed priority).
class Event {
public:
    explicit Event(Node* currentTarget) : currentTarget_(currentTarget) {}
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    Node* currentTarget_;
};

} // namespace engine
