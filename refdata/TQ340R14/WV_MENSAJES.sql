-- The print module's message texts by code and type (GRV grave error, AVI
-- warning, MEN plain message), in Castilian and Basque.
CREATE TABLE WV_MENSAJES (
    CODIGO  TEXT(10)  COLLATE NOCASE NOT NULL,
    TIPO    TEXT(3)   COLLATE NOCASE NOT NULL,
    DES_CAS TEXT(255) COLLATE NOCASE,
    DES_EUS TEXT(255) COLLATE NOCASE,
    PRIMARY KEY (CODIGO, TIPO)
);
