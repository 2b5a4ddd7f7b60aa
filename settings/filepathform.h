#pragma once

#include "toolkit/formscaler.h"

#include <QDialog>
#include <QSize>
#include <memory>

class QShowEvent;

namespace Ui {
class FilePathForm;
}

// The files-folder dialog: sets the folder in which the file dialogs and the search window
// start. Created once at start-up and shown modally from the editor; closing it only hides it,
// so the field keeps what it held. Only OK writes; closing the window writes nothing.
class TFilePathForm : public QDialog
{
    Q_OBJECT

public:
    explicit TFilePathForm(qreal scale = co2::screenFactor(), QWidget* parent = nullptr);
    ~TFilePathForm() override;

    Ui::FilePathForm& ui() { return *m_ui; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void BitBtn1Click();

    std::unique_ptr<Ui::FilePathForm> m_ui;
    qreal m_scale;
    QSize m_outerSize;
    bool m_firstShowing = true;
};

// The one window of its kind, from its creation to its end.
extern TFilePathForm* FilePathForm;
