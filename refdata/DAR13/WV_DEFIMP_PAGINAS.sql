-- The pages of each printed document in ORDEN: the blank-form image by
-- language, sheet number, page number of the common format, orientation ("H"
-- landscape), annex page ("A"), special marking ("NOIMPRIMIBLE"), vital page
-- ("S"/"X"), the page where a return starts ("S") and the page's mark values
-- (NAME=VALUE separated by commas). A page code is unique across documents
-- that share the fields table.
CREATE TABLE WV_DEFIMP_PAGINAS (
    ID_DOCUMENTO       TEXT(10)  COLLATE NOCASE NOT NULL REFERENCES WV_DEFIMP_DOCUMENTOS (ID_DOCUMENTO),
    ID_PAGINA          TEXT(20)  COLLATE NOCASE NOT NULL,
    ORDEN              INTEGER   NOT NULL,
    MARCAS             TEXT(255) COLLATE NOCASE,
    NUM_HOJA           TEXT(10)  COLLATE NOCASE,
    ID_PAG_FTO_COMUN   TEXT(10)  COLLATE NOCASE,
    DES_CAS            TEXT(100) COLLATE NOCASE,
    DES_EUS            TEXT(100) COLLATE NOCASE,
    FIC_CAS            TEXT(100) COLLATE NOCASE,
    FIC_EUS            TEXT(100) COLLATE NOCASE,
    ORIENTACION        TEXT(1)   COLLATE NOCASE,
    ANEXO              TEXT(1)   COLLATE NOCASE,
    ESPECIAL           TEXT(20)  COLLATE NOCASE,
    VITAL              TEXT(1)   COLLATE NOCASE,
    TAG                TEXT(50)  COLLATE NOCASE,
    INICIO_DECLARACION TEXT(1)   COLLATE NOCASE,
    PRIMARY KEY (ID_DOCUMENTO, ID_PAGINA)
);
