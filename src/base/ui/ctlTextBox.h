// The formatted text box of every entry form: a one-line field that filters
// each typed character by its format and character sets, shows itself white
// on blue while it has the focus, and on leaving cuts an amount or number to
// its integer and decimal digits. The screen manager sets its members by name
// (Qt properties of the same names); the host form listens to Change.
#pragma once

#include <cstdint>
#include <string>

#include <QLineEdit>
#include <QWidget>

#include "base/TextBoxRules.h"

class ctlTextBox;

namespace baseui {
// The inner box: the one-line editor that fills the control.
class TextBoxInner : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBoxInner(ctlTextBox* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ctlTextBox* m_owner;
};
}  // namespace baseui

class ctlTextBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ qText WRITE setQText)
    Q_PROPERTY(QString strCodigo READ qCodigo WRITE setQCodigo)
    Q_PROPERTY(QString strFormato WRITE setQFormato READ qFormato)
    Q_PROPERTY(QString strToolTipText WRITE setQToolTipText READ qToolTipText)
    Q_PROPERTY(QString strOtrosCaracteres READ qOtros WRITE setQOtros)
    Q_PROPERTY(QString strProhibidos READ qProhibidos WRITE setQProhibidos)
    Q_PROPERTY(int lngMaxLength WRITE setLngMaxLength READ lngMaxLengthValue)
    Q_PROPERTY(int lngDecimales MEMBER lngDecimales)
    Q_PROPERTY(int lngNumeroMaximoDigitos MEMBER lngNumeroMaximoDigitos)
    Q_PROPERTY(int intAlineacion WRITE setIntAlineacion READ intAlineacionValue)
    Q_PROPERTY(int lngBackColor READ lngBackColor WRITE setLngBackColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledBox)
    Q_PROPERTY(bool booSigno WRITE setBooSigno READ booSignoValue)
    Q_PROPERTY(bool booMayusculas WRITE setBooMayusculas READ booMayusculasValue)
    Q_PROPERTY(bool booCualquierCaracter MEMBER booCualquierCaracter)
    Q_PROPERTY(bool booAlfabeticos MEMBER booAlfabeticos)
    Q_PROPERTY(bool booDigitos MEMBER booDigitos)
    Q_PROPERTY(bool booEspacios MEMBER booEspacios)
    Q_PROPERTY(bool booTabStop READ booTabStop WRITE setBooTabStop)

public:
    explicit ctlTextBox(QWidget* parent = nullptr);
    ~ctlTextBox() override;

    std::string strValorGotFocus;
    std::int32_t lngNumeroMaximoDigitos = 0;
    std::int32_t lngDecimales = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;

    bool booTabStop() const;
    void setBooTabStop(bool value);
    std::string strCaracteresAceptados() const;
    // Focus to the box with the got-focus steps done here, then pending
    // events are processed (other handlers of the host may run meanwhile).
    void Enfocar();
    void setStrCodigo(const std::string& value);
    std::string strCodigo() const { return m_codigo; }
    std::int32_t lngCodigo() const;
    std::string Text() const;
    void setText(const std::string& value);
    void setLngMaxLength(std::int32_t value);
    void setStrToolTipText(const std::string& value);
    void setIntAlineacion(std::int32_t value);
    bool Enabled() const;
    // Every set also paints the box white, whatever the value.
    void setEnabledBox(bool value);
    // Colours as the system writes them: 0x00BBGGRR.
    std::int32_t lngBackColor() const { return m_backColor; }
    void setLngBackColor(std::int32_t value);
    void setBooSigno(bool value) { m_sign = value; }
    void setStrFormato(const std::string& value);
    std::string strFormato() const { return m_format; }
    void setBooMayusculas(bool value) { m_upperCase = value; }

    // The inner box, for tests and hosts that need the editor itself.
    QLineEdit* innerBox() const { return m_inner; }

signals:
    void Change();
    // The user left the box for another control of its window, after the
    // box's own leaving steps.
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class baseui::TextBoxInner;
    textboxrules::Settings settings() const;
    // True when the key goes on to the editor.
    bool filterKey(QKeyEvent* event);
    void gotFocus();
    void lostFocus();
    void paint(std::int32_t back, std::int32_t fore);

    QString qText() const { return QString::fromStdString(Text()); }
    void setQText(const QString& v) { setText(v.toStdString()); }
    QString qCodigo() const { return QString::fromStdString(m_codigo); }
    void setQCodigo(const QString& v) { setStrCodigo(v.toStdString()); }
    QString qFormato() const { return QString::fromStdString(m_format); }
    void setQFormato(const QString& v) { setStrFormato(v.toStdString()); }
    QString qToolTipText() const { return m_inner->toolTip(); }
    void setQToolTipText(const QString& v) { m_inner->setToolTip(v); }
    QString qOtros() const { return QString::fromStdString(strOtrosCaracteres); }
    void setQOtros(const QString& v) { strOtrosCaracteres = v.toStdString(); }
    QString qProhibidos() const { return QString::fromStdString(strProhibidos); }
    void setQProhibidos(const QString& v) { strProhibidos = v.toStdString(); }
    int lngMaxLengthValue() const { return m_maxLength; }
    int intAlineacionValue() const { return m_alignment; }
    bool booSignoValue() const { return m_sign; }
    bool booMayusculasValue() const { return m_upperCase; }

    baseui::TextBoxInner* m_inner;
    std::string m_format = "TEXTO";
    bool m_sign = false;
    bool m_upperCase = false;
    std::string m_codigo;
    std::int32_t m_maxLength = 0;
    std::int32_t m_alignment = 0;
    std::int32_t m_backColor = 0x00FFFFFF;
};
