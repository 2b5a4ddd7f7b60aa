/*
 * Shows the journal of a passport chosen in a box, and lets a kept version be compared with the
 * editor's fields and put back into them. Control runs down a chain: showRecords fills the box,
 * the chosen path goes to showEvents, the selected event's version is read into m_version, and
 * showDifferences lists it against the editor. The filling steps block the widgets' signals and
 * call the next handler themselves, so each handler sees finished lists. m_events must match the
 * grid row for row, and m_version holds what the restore button will hand over.
 */
#include "editor/historyform.h"

#include "passport/profile.h"
#include "print/formdesign.h"
#include "toolkit/errorreport.h"
#include "ui_historyform.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

enum Column
{
    TimeColumn,
    UserColumn,
    HostColumn,
    EventColumn,
    VersionColumn
};

// Printing is the case left after the switch. Only whether the note is empty matters here: two
// copies with a note give "напечатан, копий: 2 (не записанные поля)".
QString eventText(const co2::PassportEvent& event)
{
    switch (event.kind) {
    case co2::PassportEventKind::Saved:
        return QStringLiteral("записан");
    case co2::PassportEventKind::Deleted:
        return QStringLiteral("удалён");
    case co2::PassportEventKind::Restored:
        return QStringLiteral("восстановлен");
    case co2::PassportEventKind::Printed:
        break;
    }
    return QStringLiteral("напечатан, копий: %1").arg(event.copies) +
           (event.note.isEmpty() ? QString() : QStringLiteral(" (не записанные поля)"));
}

// The text's own UTC mark makes the conversion work: 09:05:07.250Z shows as 12:05:07 in a zone
// three hours ahead. A text that cannot be parsed gives an empty cell.
QString localTime(const QString& utc)
{
    return QDateTime::fromString(utc, Qt::ISODateWithMs)
        .toLocalTime()
        .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// A text's place in the list is its column. The row must exist already; the grid takes ownership
// of the items.
void setRow(QTableWidget* grid, int row, const QStringList& texts)
{
    for (int column = 0; column < texts.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(texts[column]));
}

} // namespace

THistoryForm::THistoryForm(Editor editor, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::HistoryForm>()), m_editor(std::move(editor))
{
    m_ui->setupUi(this);
    connect(m_ui->PassportBox, &QComboBox::currentIndexChanged, this,
            co2::guarded(this, &THistoryForm::PassportBoxChange));
    connect(m_ui->EventsGrid, &QTableWidget::itemSelectionChanged, this,
            co2::guarded(this, &THistoryForm::EventsGridSelect));
    connect(m_ui->RestoreButton, &QPushButton::clicked, this,
            co2::guarded(this, &THistoryForm::RestoreButtonClick));
    connect(m_ui->CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where Ui::HistoryForm is complete, because the unique_ptr must be able to delete
// it.
THistoryForm::~THistoryForm() = default;

void THistoryForm::showRecords(const QString& path, const QString& folder)
{
    // The first item added to an empty box becomes current and would start the handler before the
    // list is complete.
    const QSignalBlocker quiet(m_ui->PassportBox);
    m_ui->PassportBox->clear();
    if (!path.isEmpty())
        m_ui->PassportBox->addItem(QFileInfo(path).fileName(), path);
    // An open passport that is also among the deleted ones is listed once, as the open one.
    for (const QString& deleted : co2::deletedPassports(folder))
        if (deleted != path)
            m_ui->PassportBox->addItem(QStringLiteral("Удалён: ") + QFileInfo(deleted).fileName(),
                                       deleted);
    m_ui->PassportBox->setCurrentIndex(0);
    // With an empty box the current data is invalid, so an empty path goes on and the events grid
    // is emptied.
    PassportBoxChange();
}

void THistoryForm::PassportBoxChange()
{
    showEvents(m_ui->PassportBox->currentData().toString());
}

// Oldest first, as the journal has them; the latest version is chosen to begin with.
void THistoryForm::showEvents(const QString& path)
{
    m_events = path.isEmpty() ? QList<co2::PassportEvent>() : co2::PassportHistory(path).events();
    QTableWidget* grid = m_ui->EventsGrid;
    // Changes of rows and selection would otherwise call EventsGridSelect while the grid and
    // m_events disagree. The blocker lasts to the end of the method, hence the direct call there.
    const QSignalBlocker quiet(grid);
    grid->clearSelection();
    grid->setRowCount(static_cast<int>(m_events.size()));
    int latestVersion = -1;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const co2::PassportEvent& event = m_events[row];
        setRow(grid, row,
               {localTime(event.time), event.user, event.host, eventText(event), event.version});
        // The last match wins: with versions in rows 0 and 2 of four, row 2 is selected.
        if (!event.version.isEmpty())
            latestVersion = row;
    }
    grid->resizeColumnsToContents();
    if (latestVersion >= 0)
        grid->selectRow(latestVersion);
    EventsGridSelect();
}

void THistoryForm::EventsGridSelect()
{
    const QList<QTableWidgetItem*> selected = m_ui->EventsGrid->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.constFirst()->row();
    const QString version = row < 0 ? QString() : m_events[row].version;
    // Dropped before the new one is read, so that an exception on the way cannot leave the
    // previous selection's version to be restored.
    m_version.reset();
    if (!version.isEmpty()) {
        const co2::PassportHistory history(m_ui->PassportBox->currentData().toString());
        m_version =
            co2::Passport::fromProfile(co2::ProfileFile::fromBytes(history.versionBytes(version)));
    }
    m_ui->RestoreButton->setEnabled(m_version.has_value());
    showDifferences(m_version.value_or(co2::Passport()));
}

// A text the version lacks is no difference: restoring it keeps the editor's field. A masked
// field is compared as the editor would show the version's text.
void THistoryForm::showDifferences(const co2::Passport& version)
{
    const co2::Passport shown = m_editor.passport();
    const co2::FormDesign& design = co2::FormDesign::passportForm();
    QTableWidget* grid = m_ui->DifferencesGrid;
    grid->setRowCount(0);
    for (std::size_t i = 0; i < co2::passportKeys.size(); ++i) {
        const std::optional<QString>& text = version.text(i);
        const QString fitted =
            text ? design.fitted(co2::passportKeys[i].control, *text) : QString();
        // A field the editor's passport lacks equals no text, not even an empty one, so it is
        // listed with a blank editor cell.
        if (!text || fitted == shown.text(i))
            continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        setRow(grid, row,
               {QString(co2::passportKeys[i].key), fitted, shown.text(i).value_or(QString())});
    }
    grid->resizeColumnsToContents();
}

void THistoryForm::RestoreButtonClick()
{
    if (!m_version)
        return;
    // The version's texts go over as stored, not as fitted for the comparison. The window closes
    // only after restore returns; an exception leaves it open.
    m_editor.restore(m_ui->PassportBox->currentData().toString(), *m_version);
    accept();
}
