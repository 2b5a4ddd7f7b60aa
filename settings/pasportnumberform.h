#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class PasportNumberForm;
}

// The passport-number dialog: shows and sets the stored passport number.
// Created once at start-up and shown modally from the editor; closing it only hides it, so it
// keeps its state.
class TPasportNumberForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPasportNumberForm(QWidget* parent = nullptr);
    ~TPasportNumberForm() override;

    Ui::PasportNumberForm& ui() { return *m_ui; }

private:
    std::unique_ptr<Ui::PasportNumberForm> m_ui;
};

// The one window of its kind, from its creation to its end.
extern TPasportNumberForm* PasportNumberForm;
