-- Periods offered by the attached-documents letters; its rows come with the
-- attached-documents definitions.
CREATE TABLE DA_LISTA_PERIODOS (
    TIPO_PERIODO TEXT(10) COLLATE NOCASE NOT NULL,
    VALOR        TEXT(2)  COLLATE NOCASE NOT NULL,
    TXTCAS       TEXT(50) COLLATE NOCASE,
    TXTEUS       TEXT(50) COLLATE NOCASE,
    ORDEN        INTEGER,
    PRIMARY KEY (TIPO_PERIODO, VALOR)
);
