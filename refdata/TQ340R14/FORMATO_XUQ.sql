-- Header records of the container inside a packed client document: one row
-- per field of each record REGISTRO, in ORDEN. A field with DEFINE_REG "S"
-- holds VAL_DEFECTO and tells the record apart; LONGITUD 0 is a field that
-- runs to the end of the line.
CREATE TABLE FORMATO_XUQ (
    REGISTRO    TEXT(10)  COLLATE NOCASE NOT NULL,
    ORDEN       INTEGER   NOT NULL,
    CAMPO       TEXT(40)  COLLATE NOCASE NOT NULL,
    TIPO        TEXT(10)  COLLATE NOCASE NOT NULL,
    LONGITUD    INTEGER   NOT NULL,
    VAL_DEFECTO TEXT(40)  COLLATE NOCASE,
    DEFINE_REG  TEXT(1)   COLLATE NOCASE,
    DESCRIPCION TEXT(255) COLLATE NOCASE,
    PRIMARY KEY (REGISTRO, ORDEN),
    UNIQUE (REGISTRO, CAMPO)
);
