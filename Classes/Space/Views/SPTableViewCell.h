#pragma once

#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <functional>

namespace engine {
class Label;
}

// A cell of a list: its place in the data (row and section) and an optional centred
// title. Cells are plain sprites; what they show is up to the subclasses.
class SPTableViewCell : public engine::Sprite {
public:
    static SPTableViewCell* create();

    // Lays the cell's parts out again; the list calls it whenever it places the cell.
    virtual void updateContent();
    virtual bool isFirstInSection() const { return rowIndex_ == 0; }
    virtual bool isLastInSection() const { return rowsInSection_ == rowIndex_ + 1; }
    // Created on first use.
    virtual engine::Label* getTitleLabel();
    virtual void setTitleLabel(engine::Label* label);
    virtual int getRowIndex() const { return rowIndex_; }
    virtual void setRowIndex(int index) { rowIndex_ = index; }
    virtual int getSectionIndex() const { return sectionIndex_; }
    virtual void setSectionIndex(int index) { sectionIndex_ = index; }
    virtual int getRowsInSection() const { return rowsInSection_; }
    virtual void setRowsInSection(int rows) { rowsInSection_ = rows; }

    // Grows from nothing with an elastic swing.
    void animationAppearCell(const std::function<void()>& completion);
    // Glides to the point (in its parent's space) with an elastic swing.
    void animateMoveCell(engine::Vec2 point, const std::function<void()>& completion);
    // Shrinks to nothing; the caller removes it.
    void animateDeleteCell(const std::function<void()>& completion);

protected:
    SPTableViewCell() = default;

private:
    engine::Label* titleLabel_ = nullptr;
    int rowIndex_ = -1;
    int sectionIndex_ = -1;
    int rowsInSection_ = 0;
};
