#pragma once

#include "passport/profile.h"

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <optional>

namespace co2 {

inline constexpr QLatin1StringView headerSection{"Header"};
inline constexpr QLatin1StringView commonDataSection{"CommonData"};
inline constexpr QLatin1StringView signSection{"Sign"};

// One stored field of the passport: where it lives in the file and which control holds it.
struct PassportKey
{
    QLatin1StringView section;
    QLatin1StringView key;
    QLatin1StringView control;
};

inline constexpr std::size_t kPassportKeyCount = 24;

// The 24 stored fields in the order in which they are written and read.
inline constexpr std::array<PassportKey, kPassportKeyCount> passportKeys{{
    {headerSection, QLatin1StringView("FirmName"), QLatin1StringView("PoveritelFirmEdit")},
    {headerSection, QLatin1StringView("Town"), QLatin1StringView("TownEdit")},
    {headerSection, QLatin1StringView("Date"), QLatin1StringView("HeaderDataEdit")},
    {headerSection, QLatin1StringView("Number"), QLatin1StringView("NumberProtocolEdit")},
    {headerSection, QLatin1StringView("OwnerFirm"), QLatin1StringView("OwnerFirmEdit")},
    {headerSection, QLatin1StringView("CO_2Number"), QLatin1StringView("CO_2NumberEdit")},
    {headerSection, QLatin1StringView("DateProduct"), QLatin1StringView("DateProductEdit")},
    {headerSection, QLatin1StringView("Ref1"), QLatin1StringView("Ref1Edit")},
    {headerSection, QLatin1StringView("Ref2"), QLatin1StringView("Ref2Edit")},
    {headerSection, QLatin1StringView("Ref3"), QLatin1StringView("Ref3Edit")},
    {headerSection, QLatin1StringView("PEP"), QLatin1StringView("PEP_List_Edit")},
    {commonDataSection, QLatin1StringView("Width"), QLatin1StringView("WidthEdit")},
    // The length's key is the control's own name, unlike its neighbours.
    {commonDataSection, QLatin1StringView("LenthEdit"), QLatin1StringView("LenthEdit")},
    {commonDataSection, QLatin1StringView("Height"), QLatin1StringView("HeightEdit")},
    {commonDataSection, QLatin1StringView("Steel"), QLatin1StringView("SteelEdit")},
    {commonDataSection, QLatin1StringView("Rz"), QLatin1StringView("RzMaskEdit")},
    {commonDataSection, QLatin1StringView("AngleError"), QLatin1StringView("AngleErrorMaskEdit")},
    {commonDataSection, QLatin1StringView("Cl"), QLatin1StringView("ClMaskEdit")},
    {commonDataSection, QLatin1StringView("Ct"), QLatin1StringView("CtMaskEdit")},
    {commonDataSection, QLatin1StringView("TimeCO2"), QLatin1StringView("TimeCO2MaskEdit")},
    {commonDataSection, QLatin1StringView("DiametrError"),
     QLatin1StringView("DiametrErrorMaskEdit")},
    {commonDataSection, QLatin1StringView("EkvivalentSquare"),
     QLatin1StringView("EkvivalentSquareMaskEdit")},
    {signSection, QLatin1StringView("Poveritel"), QLatin1StringView("PoveritelEdit")},
    {signSection, QLatin1StringView("SertificatNumber"), QLatin1StringView("SertificatNumberEdit")},
}};

// A control that only copies a stored field, so the file holds no key for it.
struct PassportMirror
{
    QLatin1StringView control;
    QLatin1StringView source; // the stored field's control
};

inline constexpr std::array<PassportMirror, 3> mirrorControls{{
    {QLatin1StringView("FooterDataEdit"), QLatin1StringView("HeaderDataEdit")},
    {QLatin1StringView("PEP_Edit"), QLatin1StringView("PEP_List_Edit")},
    {QLatin1StringView("CO_2NumberLabel"), QLatin1StringView("CO_2NumberEdit")},
}};

// The passport as a value: the 24 stored texts by key, each present or missing. A file that
// lacks a key gives a missing text, which is not the same as a present empty one: the editor
// keeps its field for a missing text, a command without a window takes the form's default.
class Passport
{
public:
    // Every text missing.
    Passport() = default;

    // Reads the three sections; keys the profile lacks are missing.
    static Passport fromProfile(const ProfileFile& profile);
    // A missing, unreadable or foreign file gives a passport with every text missing.
    static Passport readFile(const QString& path);

    // Rewrites the three passport sections in full at the end of the profile: each section is
    // erased just before its keys are written, so other sections stay ahead of them. Missing
    // texts are written as empty ones.
    void store(ProfileFile& profile) const;
    // Read the file, store the passport into it and replace it atomically; throws "Unable to
    // write to <path>" and leaves the file as it was when the system refuses.
    void storeFile(const QString& path) const;

    // The text of a stored field or of a mirror, by its control's name; nothing when missing or
    // when the name is neither.
    std::optional<QString> text(QAnyStringView control) const;
    // The text of a stored field by its index in passportKeys.
    const std::optional<QString>& text(std::size_t key) const { return m_texts[key]; }
    // Sets a stored field by its control's name; a mirror or another name changes nothing and
    // gives false.
    bool setText(QAnyStringView control, const QString& text);
    void setText(std::size_t key, const QString& text) { m_texts[key] = text; }
    // True when no text is present: nothing of a passport was found.
    bool isEmpty() const;

    bool operator==(const Passport&) const = default;

private:
    std::array<std::optional<QString>, kPassportKeyCount> m_texts;
};

// What a command that shows or prints a passport file found there: the passport, or why the
// file gives none.
struct PassportFile
{
    enum class Fault
    {
        None,
        Missing,    // no such file, or no regular file
        TooLarge,   // over smallFileCap
        Unreadable, // refused or failed
        NoPassport, // none of the three sections
    };

    Fault fault = Fault::None;
    Passport passport;

    static PassportFile read(const QString& path);
};

// The index in passportKeys of the stored field held by `control`, or nothing.
std::optional<std::size_t> passportKeyOf(QAnyStringView control);

} // namespace co2
