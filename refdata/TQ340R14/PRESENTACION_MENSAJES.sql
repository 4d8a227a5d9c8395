-- Texts of the presentation manager (its selection screen, sort dialog,
-- progress captions and notices) by message code, in Castilian and Basque.
CREATE TABLE PRESENTACION_MENSAJES (
    CODIGO  TEXT(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DES_CAS TEXT(255) COLLATE NOCASE NOT NULL,
    DES_EUS TEXT(255) COLLATE NOCASE NOT NULL
);
