-- Import marks: identifiers of returns that came in by import. No key.
CREATE TABLE MARCAS_IMPORTACION (
    IDENTIFICADOR TEXT(50) COLLATE NOCASE
);
