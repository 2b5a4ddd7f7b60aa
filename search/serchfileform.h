#pragma once

#include "toolkit/formscaler.h"

#include <QDialog>
#include <memory>

namespace Ui {
class SerchFileForm;
}

// The search window: lists the passport files of a folder with their header fields.
// Created once at start-up and shown modally from the editor; closing it only hides it, so it
// keeps its state.
class TSerchFileForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSerchFileForm(qreal scale = co2::screenFactor(), QWidget* parent = nullptr);
    ~TSerchFileForm() override;

    Ui::SerchFileForm& ui() { return *m_ui; }

private:
    std::unique_ptr<Ui::SerchFileForm> m_ui;
};

// The one window of its kind, from its creation to its end.
extern TSerchFileForm* SerchFileForm;
