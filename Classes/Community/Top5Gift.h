/*
 * Declares a sprite that shows a reward as a picture with a count. Instances come from create,
 * since the constructor is protected, and setAmmount redraws the row for a new count.
 */
#pragma once

#include "Space/SPSprite.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace top5gifts {
enum type : int { AUTO_COMPLETES = 0 };
} // namespace top5gifts

// A gift as an icon, a multiplication sign and a number: "[auto-complete] x 15".
class Top5Gift : public SPSprite {
public:
    static Top5Gift* create(top5gifts::type type, float height, int amount);

    top5gifts::type getType() const { return type_; }
    int getAmmount() const { return amount_; }
    void setAmmount(int amount);
    engine::Label* getNumberLabel() const { return number_; }
    engine::Sprite* getIcon() const { return icon_; }

protected:
    Top5Gift() = default;

private:
    bool initWith(top5gifts::type type, float height, int amount);
    void configure();

    top5gifts::type type_ = top5gifts::AUTO_COMPLETES;
    int amount_ = 0;
    // Kept from creation so that a rebuild after setAmmount comes out at the same height.
    float height_ = 0;
    // These three are owned as children and replaced on each rebuild.
    engine::Sprite* sign_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* number_ = nullptr;
};
