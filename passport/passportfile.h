#pragma once

#include "passport/profile.h"

#include <QLatin1StringView>
#include <QString>
#include <array>
#include <functional>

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

// The 24 stored fields in the order in which they are written and read.
inline constexpr std::array<PassportKey, 24> passportKeys{{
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

// Controls that only copy a stored field, so the file holds no key for them.
inline constexpr std::array<QLatin1StringView, 3> mirrorControls{
    QLatin1StringView("FooterDataEdit"), QLatin1StringView("PEP_Edit"),
    QLatin1StringView("CO_2NumberLabel")};

// The current text of a control, by its name.
using ControlText = std::function<QString(const QString& control)>;
// Sets a control's text, by its name.
using SetControlText = std::function<void(const QString& control, const QString& text)>;

// Rewrites the three passport sections in full at the end of the profile: each section is
// erased just before its keys are written, so other sections stay ahead of them.
void storePassport(ProfileFile& profile, const ControlText& textOf);
// Each key in order, read with the control's current text as default: a missing key keeps the
// field, a present one replaces it (also by an empty text). setText is called only for a text
// that differs from the control's, as setting an equal text changes nothing.
void loadPassport(const ProfileFile& profile, const ControlText& textOf,
                  const SetControlText& setText);

// Read the file, store the passport into it and replace it atomically; throws "Unable to write
// to <path>" and leaves the file as it was when the system refuses.
void storePassportFile(const QString& path, const ControlText& textOf);
// A missing or foreign file leaves every field as it was.
void loadPassportFile(const QString& path, const ControlText& textOf,
                      const SetControlText& setText);

} // namespace co2
