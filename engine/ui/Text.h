/*
 * Forwards text properties to a label and keeps beside it the font name, text area, alignments and
 * outline. The getters and cloning read those kept copies, while string, font size and text colour
 * are read back from the label, so a setter for a kept value must update both sides.
 */
#pragma once
// A text widget in a system font ("Arial" by default, which shows Chinese). Its size is the laid-out
// text's; a size given from outside becomes the text area the text wraps and aligns in.

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Text : public Widget {
public:
    static Ptr<Text> create();
    static Ptr<Text> create(const std::string& text, const std::string& font = "Arial", float size = 20);

    void setString(const std::string& text);
    const std::string& getString() const { return m_label->getString(); }
    void setFontSize(float size);
    float getFontSize() const { return m_label->getSystemFontSize(); }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return m_font; }
    // No refit here: a colour leaves the measured size as it is.
    void setTextColor(Color4B color) { m_label->setTextColor(color); }
    Color4B getTextColor() const { return m_label->getTextColor(); }
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return m_area; }
    void setTextHorizontalAlignment(TextHAlignment h);
    TextHAlignment getTextHorizontalAlignment() const { return m_h; }
    void setTextVerticalAlignment(TextVAlignment v);
    TextVAlignment getTextVerticalAlignment() const { return m_v; }
    void enableOutline(Color4B color, int size);
    void disableOutline();
    int getOutlineSize() const { return m_outlineSize; }
    Color4B getOutlineColor() const { return m_outlineColor; }
    // The widget keeps its own reference. Changes made straight on the label skip fit() and the
    // copies kept here.
    Label* getRenderer() const { return m_label.get(); }

    // Unlike the base version this does not set m_customSize, so hasCustomSize() stays false.
    void setContentSize(Size size) override { setTextAreaSize(size); }
    std::string describe() const override { return "Text"; }

protected:
    Text();
    Ptr<Widget> createCloneInstance() const override;
    void copyOwnProperties(const Widget* from) override;

private:
    void fit();

    Ptr<Label> m_label;
    std::string m_font = "Arial";
    // The requested area, not the measured size, which is the content size.
    Size m_area;
    TextHAlignment m_h = TextHAlignment::Left;
    TextVAlignment m_v = TextVAlignment::Top;
    Color4B m_outlineColor{0, 0, 0, 255};
    int m_outlineSize = 0;
};

} // namespace eng::ui
