-- Fixed texts of the screens in Castilian and Basque: form captions, labels,
-- check boxes, options, buttons, frames and menu entries. The texts may hold
-- the variable {$EJERCICIO$} of the fiscal year.
CREATE TABLE DEFINICIONES_PAN (
    PANTALLA    TEXT(50)  COLLATE NOCASE NOT NULL,
    CONTROL     TEXT(50)  COLLATE NOCASE NOT NULL,
    INDICE      INTEGER   NOT NULL DEFAULT -1,
    DES_CAS     TEXT(255) COLLATE NOCASE,
    DES_EUS     TEXT(255) COLLATE NOCASE,
    TIPOCONTROL TEXT(20)  COLLATE NOCASE NOT NULL,
    PRIMARY KEY (PANTALLA, CONTROL, INDICE)
);
