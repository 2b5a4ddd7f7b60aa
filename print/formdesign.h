#pragma once

#include "passport/passport.h"
#include "print/panelcontent.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <map>

namespace co2 {

inline constexpr std::size_t kPrintedPanels = 4;

// The passport page as the editor's form description designs it: the four printed panels from
// the top with their controls' design geometry, fonts and fixed texts, and the form's default
// text of every field. Read from the description itself, so a page is drawn without the window.
class FormDesign
{
public:
    // The editor's form, read once from the program's resources.
    static const FormDesign& passportForm();
    // A form description (Qt Designer XML); throws when it lacks a printed panel.
    static FormDesign fromDescription(const QByteArray& ui);
    // Panels stacked from the top with the form's one-pixel gap between them; no masks.
    explicit FormDesign(const std::array<PanelContent, kPrintedPanels>& panels);

    // Panel 0..3 with the form's own texts.
    const PanelContent& panel(std::size_t index) const { return m_panels[index]; }
    // The panel with the passport's texts in its fields; a missing text keeps the form's.
    PanelContent panel(std::size_t index, const Passport& passport) const;
    // Design width of the title panel and the height of the form's content.
    int titleWidth() const { return m_panels.front().size.width(); }
    int scrollRange() const { return m_scrollRange; }

    // The passport as the editor shows it after loading it into a fresh window: a missing text
    // is the form's default, a masked field's text is fitted into its mask.
    Passport completed(const Passport& passport) const;
    // A field's text fitted as the field would fit it when the program sets it.
    QString fitted(QAnyStringView control, const QString& text) const;
    // The form's own text of a control; empty for a name the page does not show.
    QString defaultText(QAnyStringView control) const;

private:
    FormDesign() = default;

    std::array<PanelContent, kPrintedPanels> m_panels;
    int m_scrollRange = 0;
    std::map<QString, QString> m_editMasks; // masked field -> its mask definition
};

} // namespace co2
