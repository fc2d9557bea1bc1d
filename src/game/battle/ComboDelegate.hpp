#pragma once
#include <memory>
#include <vector>

#include "rt/display/Point.hpp"

namespace velmora {

class Combo;

// The turn's combo count and the combo labels waiting to be taken.
class ComboDelegate {
public:
    ComboDelegate() = default;
    ~ComboDelegate();

    // Notes the group's combo number; from the second group of a turn on, a label is lent, placed
    // at (point.x + 4, point.y) on the effect layer and kept.
    void addCombo(const rt::Point& point, int comboNum, int element, int blockNum);
    // addCombo's halves: the combo number, then the label.
    void countCombo(int comboNum) {
        _comboNum = comboNum;
        _haveCombo = comboNum > 0;
    }
    void showCombo(const rt::Point& point, int comboNum, int element, int blockNum);
    // Takes the last label added, or null.
    std::shared_ptr<Combo> getCombo();
    // Combo number 0 and no combo; the labels stay.
    void reset() {
        _comboNum = 0;
        _haveCombo = false;
    }
    int comboNum() const { return _comboNum; }
    bool haveCombo() const { return _haveCombo; }
    int comboLen() const { return static_cast<int>(_comboArr.size()); }
    // Gives every waiting label back to the pool.
    void clearLabels();

private:
    int _comboNum = 0;
    bool _haveCombo = false;
    std::vector<std::shared_ptr<Combo>> _comboArr;
};

}  // namespace velmora
