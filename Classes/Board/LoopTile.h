#pragma once

#include "Core/LoopConnector.h"
#include "Core/LoopTypes.h"
#include "Space/SPSprite.h"

#include <functional>
#include <string>

// A drawn, turnable tile: an invisible rectangle of tile size carrying the shape's picture
// and, on request, a grid box. Its open sides follow every turn at once; the picture
// catches up through a 0.15 s animation.
class LoopTile : public SPSprite {
public:
    // The code a tile sends its receiver when a turn animation ends.
    static constexpr int TURN_ENDED_CODE = 1;
    // The tag of the turn animation.
    static constexpr int TURN_ACTION_TAG = 1;
    static constexpr float TURN_SECONDS = 0.15f;

    static LoopTile* create();
    ~LoopTile() override;

    LOOP_TILE getType() const { return type_; }
    // Call `configure` afterwards.
    void setType(LOOP_TILE type) { type_ = type; }
    ColumnRow getAddress() const { return address_; }
    void setAddress(ColumnRow address) { address_ = address; }
    float getTargetRotation() const { return targetRotation_; }
    // The rotation the tile stands at once a running turn has ended.
    float getSettledRotation() const;
    // The settled rotation in clockwise quarter turns (4 for a full round).
    int getSettledQuarterTurns() const;
    LoopConnector* getConnectors();

    void setReceiverCallback(std::function<void(engine::Ref*, int)> callback);
    void setTurnEndedCallback(std::function<void(LoopTile*)> callback);
    // Told whenever the type or the turns change the tile's open sides (its board keeps its
    // puzzle value with it).
    void setSidesChangedCallback(std::function<void(LoopTile*)> callback);

    // The picture sprite, created on first call.
    SPSprite* getTex();
    // The grid box, created (visible) on first call.
    SPSprite* getGridBox();

    static float getDefaultRotationFor(LOOP_TILE type);
    static engine::Vec2 getAnchorPointFor(LOOP_TILE type);
    engine::Vec2 getPositionFor(LOOP_TILE type, engine::Node* picture) const;
    float getScaleFor(LOOP_TILE type, engine::Node* picture) const;
    static std::string getTextureNameFor(LOOP_TILE type, LUM_LOOP_TILE_STYLE style);

    // The picture of the type in that style; the colour stays. The flag has no effect.
    void setStyle(LUM_LOOP_TILE_STYLE style, bool animated);
    // Back to rotation 0 with the picture and open sides of the type.
    void configure();
    void removeConnectors();
    void addConnectors();

    // Turns clockwise by a multiple of 90 degrees; other angles are first made the nearest
    // quarter turn in [0, 360) so the open sides never drift from the picture.
    void rotateBy(int degrees, bool animated);
    // Turns by a random 90, 180 or 270 degrees.
    void shuffle(bool animated);

private:
    LoopTile() = default;

    void turnConnectors(int quarterTurns);
    void rotateAtOnce(int degrees);
    void rotateAnimated(int degrees);
    void turnDidEnd();
    void sidesChanged();

    LOOP_TILE type_ = LOOP_TILE_NOT_SET;
    ColumnRow address_;
    float targetRotation_ = 0;
    SPSprite* picture_ = nullptr;
    LoopConnector* connectors_ = nullptr;
    SPSprite* gridBox_ = nullptr;
    std::function<void(engine::Ref*, int)> receiverCallback_;
    std::function<void(LoopTile*)> turnEndedCallback_;
    std::function<void(LoopTile*)> sidesChangedCallback_;
};
