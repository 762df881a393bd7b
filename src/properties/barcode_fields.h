#pragma once
// The barcode controls that the panel's barcode page and the barcode
// property window share. Both name them alike ("条码属性编辑框3" is the data
// in either) and both run the same sequences on them: a symbology with its
// sample data and length, the validated data commit, the input aid, the
// module width that follows the length, the guarded rescale of a ratio or
// narrow-width change, the quarter turn, the nominal EAN/UPC sizes, the
// data type's field groups and the packed format rule.
//
// The owner binds its own common fields (name, description, position, the
// hide and lock controls) and adds what only it does through the hooks.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "properties/barcode_controls.h"
#include "properties/field_binding.h"

namespace pelvanto {

// The boxes of the format rule, which the two number differently; its three
// lists are 21, 22 and 23 in both.
struct BarcodeFormatBoxes {
    std::string prefix, suffix, insertText, insertPosition;
};

struct BarcodeFieldHooks {
    // Runs `check` with the owner's gate raised, so that a focus change
    // while a message box shows commits nothing; returns its answer.
    std::function<bool(const std::function<bool()>& check)> gated;
    std::function<void()> afterSymbology;                     // a symbology was chosen and stored
    std::function<void(int dataType)> afterDataType;          // the data type's groups were shown
    std::function<void(int dataType)> afterDataTypeRecorded;  // after its store was recorded
    std::function<void(const std::string& fontText)> afterFont;
    std::function<void()> afterAlignment;
    std::function<void(int swatch, uint32_t colour)> afterColour;  // swatch 2 bars, 3 background
    // The box turned about its centre: its left and top edges moved.
    std::function<void()> afterTurn;
};

class BarcodeFields {
  public:
    using Lookup = std::function<QWidget*(const std::string& name)>;
    BarcodeFields(Lookup find, BarcodeFormatBoxes format, BarcodeFieldHooks hooks);

    // Fills the symbology list and binds every shared control.
    void bind(const BindingContext& context);
    // Shows the barcode defaults record in the shared controls (the caller
    // raises its gate).
    void show();

    // The input aid over the data box; true when its answer was stored.
    // Cancel and close hand nothing back, so nothing changes.
    bool runInputAid();
    // The field groups of a data type: serial, data source or input.
    void enableFieldsByDataType(int32_t dataType);
    int symbologyIndex() const;
    // The routines its owner (the panel page or the property window) gave.
    const BarcodeFieldHooks& hooks() const { return hooks_; }

    template <class T = QWidget>
    T* control(const std::string& name) const {
        return dynamic_cast<T*>(find_(name));
    }

    static std::string edit(int n) { return "条码属性编辑框" + std::to_string(n); }
    static std::string list(int n) { return "条码属性组合框" + std::to_string(n); }
    static std::string label(int n) { return "条码属性标签" + std::to_string(n); }
    static std::string picker(int n) { return "条码属性颜色选择器" + std::to_string(n); }

  private:
    void bindEdit(const std::string& name, FieldRule rule, std::function<void(const ParsedField&)> store,
                  std::function<bool(const ParsedField&)> accept = {});
    void bindList(const std::string& name, std::function<void(int)> store, bool redraws = true,
                  std::function<void(int)> after = {});
    void fillSymbologyList();
    void bindSizeFields();
    void bindSymbology();
    void bindDataFields();
    void bindTextFields();
    void bindLists();
    void bindDataTypeFields();
    void bindFormatFields();

    std::string boxText(const std::string& name) const;
    void setBox(const std::string& name, const std::string& text);
    void setIndex(const std::string& name, int index);
    void enable(const std::string& name, bool on);
    std::string composedData() const;
    SymbologyRuleControls ruleControls() const;
    void applyInputRules();
    void showAiSplit(int32_t symbology, const std::string& data);
    void showGrouping(bool on);
    void storeLength(bool horizontal, float length);
    void recomputeLength();
    void recomputeModuleWidth(float width, float height);
    void rescaleLength(double value, double old);
    void rotateTo(int32_t rotation);
    void storeFormatRule();
    void afterStore(bool redraw);

    Lookup find_;
    BarcodeFormatBoxes format_;
    BarcodeFieldHooks hooks_;
    BindingContext context_;
};

}  // namespace pelvanto
