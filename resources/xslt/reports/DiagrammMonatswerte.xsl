<?xml version="1.0" encoding="UTF-8"?>
<!-- Diagramm - Monatswerte: one bar chart per applicable quantity over the twelve months of the
     station's monthly values. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:json="urn:tavir-quantitativ:json" exclude-result-prefixes="json">
  <xsl:include href="Diagramme.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="DiagrammSeite"/>
  </xsl:template>

  <xsl:template name="Diagramm">
    <xsl:call-template name="GroessenDiagramme">
      <xsl:with-param name="zeilen" select="$station/monatswerte/mw"/>
      <xsl:with-param name="zeichnen" select="'monatswerte'"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
