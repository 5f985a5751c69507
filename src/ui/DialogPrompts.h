#pragma once

#include "platform/Prompts.h"

// The real boxes.
class DialogPrompts : public Prompts
{
public:
    void Error(QWidget *parent, const QString &caption, const QString &text) override;
    void Message(QWidget *parent, const QString &caption, const QString &text) override;
    bool Confirm(QWidget *parent, const QString &caption, const QString &text) override;
    void Input(QWidget *parent, const QString &caption, const QString &prompt, const QString &value) override;
};
