-- Data dictionary of the attached-documents letters: one row per property of
-- each letter object and list row, in the order of ORDEN. Read as text.
CREATE TABLE OBJETOS (
    OBJETO               TEXT(30)  COLLATE NOCASE NOT NULL,
    ORDEN                INTEGER   NOT NULL,
    CAMPO                TEXT(40)  COLLATE NOCASE NOT NULL,
    TIPO                 TEXT(3)   COLLATE NOCASE NOT NULL,
    TIPO_DATO            TEXT(20)  COLLATE NOCASE NOT NULL,
    TIPO_EXT             TEXT(10)  COLLATE NOCASE,
    TIPO_SAL             TEXT(10)  COLLATE NOCASE,
    MODALIDAD            TEXT(10)  COLLATE NOCASE,
    TAG                  TEXT(100) COLLATE NOCASE,
    NUM                  TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    LON_EXT              TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    LON_SAL              TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    CONTADOR             TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    CONTADOR_ALTERNATIVO TEXT(10)  COLLATE NOCASE NOT NULL DEFAULT '0',
    PARTIDA              TEXT(10)  COLLATE NOCASE,
    SUBPARTIDA           TEXT(1)   COLLATE NOCASE,
    DECIMALES            TEXT(5)   COLLATE NOCASE,
    OBLIGATORIO          TEXT(1)   COLLATE NOCASE,
    ADMITE_NEG           TEXT(1)   COLLATE NOCASE,
    DES_CAS              TEXT(255) COLLATE NOCASE,
    DES_EUS              TEXT(255) COLLATE NOCASE,
    VAL_DEF              TEXT(255) COLLATE NOCASE,
    VAR_XML              TEXT(50)  COLLATE NOCASE,
    PRIMARY KEY (OBJETO, CAMPO),
    UNIQUE (OBJETO, ORDEN)
);
