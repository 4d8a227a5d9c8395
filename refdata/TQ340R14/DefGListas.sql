-- Columns of the paged lists: one row per column of a list, by list name, in
-- position order; the field and its table, the data type code, "X" for a key
-- column, the most characters, the alignment (I, D, C), the headings in
-- Castilian and Basque and the width in twips (0 hidden, below 0 left out of
-- the list view but still read).
CREATE TABLE DefGListas (
    dgNombre     TEXT(50)  COLLATE NOCASE NOT NULL,
    dgPosicion   INTEGER   NOT NULL,
    dgOrigenDato TEXT(64)  COLLATE NOCASE,
    dgTabla      TEXT(64)  COLLATE NOCASE,
    dgTipoDato   TEXT(10)  COLLATE NOCASE,
    dgClave      TEXT(1)   COLLATE NOCASE,
    dgMaxLong    INTEGER,
    dgAlineacion TEXT(1)   COLLATE NOCASE,
    dgTextoCAS   TEXT(100) COLLATE NOCASE,
    dgTextoEUS   TEXT(100) COLLATE NOCASE,
    dgAncho      INTEGER,
    PRIMARY KEY (dgNombre, dgPosicion)
);
