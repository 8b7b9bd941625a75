#pragma once

#include "core/plattform.h"

// The platform services on a real desktop.
class QtPlattform final : public Plattform
{
public:
    void messageBox(const QString &text, const QString &title) override;
    [[noreturn]] void endProgram() override;
    QString programFolder() const override;
};
