-- The PDF libraries of blank forms: a code, its description, the PDF file
-- and the folder that holds it under the libraries' base folder (the program
-- folder). The file and the folder are relative names inside that folder.
CREATE TABLE WV_BIBLIOTECAS_PDF_MAESTRO (
    CODIGO                      TEXT(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION                 TEXT(100) COLLATE NOCASE,
    BIBLIOTECA_PDF              TEXT(100) COLLATE NOCASE,
    DESA_CARPETA_BIBLIOTECA_PDF TEXT(100) COLLATE NOCASE
);
