#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class PasportNumberForm;
}

// The passport-number dialog: shows and sets the passport counter, the number from which a new
// passport takes the next one. Created once at start-up and shown modally from the editor;
// closing it only hides it. It reads the stored number anew each time it becomes the active
// window, so typing not confirmed with OK is then replaced. Only OK writes.
class TPasportNumberForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPasportNumberForm(QWidget* parent = nullptr);
    ~TPasportNumberForm() override;

    Ui::PasportNumberForm& ui() { return *m_ui; }

protected:
    bool event(QEvent* event) override;

private:
    void FormActivate();
    void NumberMaskEditChange();
    void BitBtn1Click();
    void showNumber();

    std::unique_ptr<Ui::PasportNumberForm> m_ui;
    // The number last taken from the field, or read on activation; OK stores it.
    std::int16_t Num = 0;
    // The window lost the activation to a message box of its own, which gives it back on closing.
    bool m_behindBox = false;
};

// The one window of its kind, from its creation to its end.
extern TPasportNumberForm* PasportNumberForm;
